#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/view/camera.h"
#include "engine/view/display.h"
#include "support/test_engine.h"

namespace {

void ExpectNear(eng::Vec3 a, eng::Vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Camera, OrthographicScreenWorldRoundTripsWithBottomLeftOrigin) {
  testing_support::TestEngine e;
  e->display().SetSize(1280, 720);
  eng::GameObject* go = e->CreateObject("Main Camera");
  go->SetTag("MainCamera");
  go->transform().SetPosition({2, 1, -10});
  auto* cam = go->AddComponent<eng::Camera>();
  cam->orthographicSize = 5;
  ASSERT_EQ(eng::Camera::main(), cam);

  // The bottom-left pixel is half a view to the left of and below the camera.
  ExpectNear(cam->ScreenToWorldPoint({0, 0, 10}), {2 - 5 * 1280.f / 720.f, 1 - 5, 0});
  ExpectNear(cam->ScreenToWorldPoint({640, 720, 10}), {2, 6, 0});
  for (eng::Vec3 w : {eng::Vec3{0, 0, 0}, eng::Vec3{3.5f, -2, 4}, eng::Vec3{-7, 3.25f, 1}}) {
    eng::Vec3 s = cam->WorldToScreenPoint(w);
    ExpectNear(cam->ScreenToWorldPoint(s), w);
  }
  // A ray through a pixel travels along +z from the camera's plane.
  eng::Ray r = cam->ScreenPointToRay({640, 360, 0});
  ExpectNear(r.direction, {0, 0, 1});
  EXPECT_NEAR(r.origin.x, 2, 1e-3f);

  // A half-width viewport maps its own pixels.
  cam->rect = {0.5f, 0, 0.5f, 1};
  ExpectNear(cam->ScreenToViewportPoint({960, 360, 0}), {0.5f, 0.5f, 0});
}

TEST(Camera, PerspectiveRoundTripAndRayThroughCentre) {
  testing_support::TestEngine e;
  e->display().SetSize(800, 600);
  eng::GameObject* go = e->CreateObject("cam");
  auto* cam = go->AddComponent<eng::Camera>();
  cam->orthographic = false;
  cam->fieldOfView = 60;
  go->transform().SetPosition({0, 0, -10});
  for (eng::Vec3 w : {eng::Vec3{1, 2, 0}, eng::Vec3{-3, 0.5f, 5}}) {
    eng::Vec3 s = cam->WorldToScreenPoint(w);
    ExpectNear(cam->ScreenToWorldPoint(s), w, 2e-3f);
  }
  eng::Ray r = cam->ScreenPointToRay({400, 300, 0});
  ExpectNear(r.direction, {0, 0, 1});
  // The top edge at distance 10 lies tan(30 deg) * 10 above the axis.
  ExpectNear(cam->ScreenToWorldPoint({400, 600, 10}), {0, std::tan(30 * eng::kDeg2Rad) * 10, 0});
}

}  // namespace
