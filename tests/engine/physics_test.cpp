/*
 * Checks raycasts and collider bounds against distances worked out by hand. A table of rays is
 * cast at two stacked boxes, each row in a fresh engine after an optional change to the scene.
 * Further tests build single colliders to show that rotation, scale and offset carry through to
 * hits and bounds. No frame is stepped, so changes to transforms, activity and colliders must be
 * visible to the very next query.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "support/test_engine.h"

namespace {

using eng::BoxCollider;
using eng::BoxCollider2D;
using eng::GameObject;
using eng::Ray;
using eng::RaycastHit;
using eng::Vec3;

// Two unit boxes on the view axis: "A" at z = 0 and "B" lying over it (nearer the
// viewer, who looks along +z) at z = -1, like two stacked cards.
struct Stack {
  GameObject* a;
  GameObject* b;
  explicit Stack(eng::Engine& e) {
    a = e.CreateObject("A");
    a->AddComponent<BoxCollider>();
    b = e.CreateObject("B");
    b->transform().SetPosition({0, 0, -1});
    b->AddComponent<BoxCollider>();
  }
};

// One row of the ray table. setup may be null and otherwise runs after the Stack is built and
// before the cast; expectDistance is not read when expectHit is empty.
struct RayCase {
  const char* name;
  std::function<void(eng::Engine&, Stack&)> setup;
  Ray ray;
  float maxDistance;
  const char* expectHit;  // "" for no hit
  float expectDistance;
};

const Vec3 kTowardViewer{0, 0, -1};
const Vec3 kAway{0, 0, 1};
constexpr float kInf = eng::Physics::kInfinity;

TEST(Physics, RaycastFindsNearestHitAndSkipsWhatItStartsIn) {
  // Unit boxes reach 0.5 either side of their centre, so A spans z -0.5 to 0.5 and B -1.5 to -0.5.
  // From z = 5, A's face is 4.5 away, which a reach of 4.4 misses; scaled by 3 the face moves to
  // 1.5, giving 3.5.
  const RayCase cases[] = {
      {"from inside A toward the viewer hits B, not A", nullptr, Ray({0, 0, 0}, kTowardViewer), kInf, "B", 0.5f},
      {"from behind hits the nearest, A", nullptr, Ray({0, 0, 5}, kTowardViewer), kInf, "A", 4.5f},
      {"from in front hits B first", nullptr, Ray({0, 0, -5}, kAway), kInf, "B", 3.5f},
      {"short reach stops before A", nullptr, Ray({0, 0, 5}, kTowardViewer), 4.4f, "", 0},
      {"from inside B away from the viewer hits A", nullptr, Ray({0, 0, -1}, kAway), kInf, "A", 0.5f},
      {"disabled B is ignored",
       [](eng::Engine&, Stack& s) { s.b->GetComponent<BoxCollider>()->SetEnabled(false); },
       Ray({0, 0, 0}, kTowardViewer), kInf, "", 0},
      {"inactive B is ignored", [](eng::Engine&, Stack& s) { s.b->SetActive(false); },
       Ray({0, 0, 0}, kTowardViewer), kInf, "", 0},
      {"B destroyed this frame is ignored", [](eng::Engine& e, Stack& s) { e.Destroy(s.b); },
       Ray({0, 0, 0}, kTowardViewer), kInf, "", 0},
      {"B re-activated is hit again",
       [](eng::Engine&, Stack& s) {
         s.b->SetActive(false);
         s.b->SetActive(true);
       },
       Ray({0, 0, 0}, kTowardViewer), kInf, "B", 0.5f},
      {"scaled A is larger", [](eng::Engine&, Stack& s) { s.a->transform().SetLocalScale({3, 3, 3}); },
       Ray({0, 0, 5}, kTowardViewer), kInf, "A", 3.5f},
      {"ray beside both misses", nullptr, Ray({0.6f, 0, 5}, kTowardViewer), kInf, "", 0},
      {"2D rectangle in B's plane",
       [](eng::Engine&, Stack& s) {
         // With the box off, only the flat rectangle at z = -1 can answer, hence 1.0 instead of
         // the box face's 0.5.
         s.b->GetComponent<BoxCollider>()->SetEnabled(false);
         s.b->AddComponent<BoxCollider2D>();
       },
       Ray({0, 0, 0}, kTowardViewer), kInf, "B", 1.0f},
  };
  for (const RayCase& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TestEngine e;
    Stack s(*e);
    // Calling an empty std::function throws, so rows without a setup must be skipped.
    if (c.setup) c.setup(*e, s);
    RaycastHit hit;
    bool got = e->physics().Raycast(c.ray, hit, c.maxDistance);
    if (std::string(c.expectHit).empty()) {
      EXPECT_FALSE(got) << (got ? hit.gameObject->name() : "");
      continue;
    }
    ASSERT_TRUE(got);
    EXPECT_EQ(hit.gameObject->name(), c.expectHit);
    EXPECT_EQ(hit.collider->gameObject(), hit.gameObject);
    EXPECT_NEAR(hit.distance, c.expectDistance, 1e-4f);
    EXPECT_NEAR(Vec3::Distance(hit.point, c.ray.GetPoint(c.expectDistance)), 0, 1e-4f);
  }
}

TEST(Physics, RotatedBoxesAreTestedInTheirOwnOrientation) {
  testing_support::TestEngine e;
  // A long thin bar turned upright.
  GameObject* bar = e->CreateObject("bar");
  bar->transform().SetEulerAngles({0, 0, 90});
  auto* box = bar->AddComponent<BoxCollider>();
  box->size = {4, 0.2f, 1};
  RaycastHit hit;
  // Turned 90 degrees about z, the bar reaches 2 along y but only 0.1 along x. Ignoring the
  // rotation would swap this hit and the miss below.
  EXPECT_TRUE(e->physics().Raycast(Ray({0, 1.5f, 5}, kTowardViewer), hit));
  EXPECT_NEAR(hit.normal.z, 1, 1e-4f);  // the face turned toward the ray
  EXPECT_FALSE(e->physics().Raycast(Ray({1.5f, 0, 5}, kTowardViewer), hit));
  eng::Bounds b = box->bounds();
  EXPECT_NEAR(b.size().x, 0.2f, 1e-4f);
  EXPECT_NEAR(b.size().y, 4, 1e-4f);

  // A rectangle tilted 60 degrees about y: the hit lies on its plane, and a ray
  // that would pass inside the untilted rectangle now misses.
  GameObject* card = e->CreateObject("card");
  card->transform().SetPosition({10, 0, 0});
  card->transform().SetEulerAngles({0, 60, 0});
  card->AddComponent<BoxCollider2D>()->size = {2, 2};
  ASSERT_TRUE(e->physics().Raycast(Ray({10.4f, 0, 5}, kTowardViewer), hit));
  EXPECT_EQ(hit.gameObject, card);
  Vec3 local = card->transform().InverseTransformPoint(hit.point);
  EXPECT_NEAR(local.z, 0, 1e-4f);
  EXPECT_NEAR(local.x, 0.8f, 1e-3f);  // 0.4 / cos 60
  // Tilted by 60 degrees, the half width of 1 covers only cos 60 = 0.5 along x, so 0.4 off centre
  // hits and 0.9 misses.
  EXPECT_FALSE(e->physics().Raycast(Ray({10.9f, 0, 5}, kTowardViewer), hit));
}

TEST(Physics, BoundsFollowScaleAndOffset) {
  testing_support::TestEngine e;
  GameObject* bar = e->CreateObject("bar");
  bar->transform().SetPosition({1, 2, 3});
  bar->transform().SetLocalScale({3, 1, 1});
  auto* rect = bar->AddComponent<BoxCollider2D>();
  rect->size = {2, 1};
  rect->offset = {0.5f, 0};
  // Bounds stay measurable while the collider is disabled.
  rect->SetEnabled(false);
  // Scale applies to size and offset alike: width 2 * 3 = 6, centre x 1 + 0.5 * 3 = 2.5.
  eng::Bounds b = rect->bounds();
  EXPECT_NEAR(b.size().x, 6, 1e-4f);
  EXPECT_NEAR(b.size().y, 1, 1e-4f);
  EXPECT_NEAR(b.center.x, 2.5f, 1e-4f);
  EXPECT_NEAR(b.center.z, 3, 1e-4f);
}

}  // namespace
