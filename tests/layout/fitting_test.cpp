// Fitting the camera, objects and canvases to the screen: the arithmetic of each
// component over tables of screen shapes, and when each of them refits.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ratio_fitter.h"
#include "engine/view/camera.h"
#include "engine/view/display.h"
#include "layout/custom_aspect_ratio_switcher.h"
#include "layout/fit_camera_to_target.h"
#include "layout/fit_to_screen.h"
#include "layout/pillar_box.h"
#include "support/test_engine.h"

namespace {

// A camera 10 units in front of the origin, with a view 10 units high, is the shared ground for
// tests that resize the display, step the engine and read back what each layout component changed.
// The fixtures derived from it add a fitter with its target, or an ad area with panels to scale.
// Components react when the engine steps, so a resize shows in the results only after the next
// Step. Table-driven tests run all their cases in one engine, so camera, display and objects carry
// over from case to case unless the loop resets them.
struct Fixture : ::testing::Test {
  testing_support::TestEngine e;
  eng::Camera* cam = nullptr;

  void SetUp() override {
    eng::GameObject* c = e->CreateObject("Main Camera");
    c->SetTag("MainCamera");
    c->transform().SetPosition({0, 0, -10});
    cam = c->AddComponent<eng::Camera>();
    cam->orthographic = true;
    cam->orthographicSize = 5;
  }
  // The size goes first and the safe area second; with no rectangle given, the safe area is left
  // as SetSize leaves it.
  void Screen(int w, int h, eng::Rect safe = {}) {
    e->display().SetSize(w, h);
    if (safe.width > 0) e->display().SetSafeArea(safe);
  }
};

// ---- FitCameraToTarget ----

struct CameraFit : Fixture {
  layout::FitCameraToTarget* fit = nullptr;
  eng::GameObject* target = nullptr;
  int messages = 0;

  void Build(float halfWidth, bool perspective = false) {
    target = e->CreateObject("TargetBox");
    // The box is halfWidth wide in total, so it reaches only half that far to each side of its
    // centre. The expected sizes still need halfWidth on each side: the fitter takes the box's
    // whole width as the reach from the centre.
    target->AddComponent<eng::BoxCollider2D>()->size = {halfWidth, 1};
    if (perspective) {
      cam->orthographic = false;
      cam->fieldOfView = 60;
    }
    fit = e->CreateObject("Fitter")->AddComponent<layout::FitCameraToTarget>();
    fit->targetCamera = cam;
    fit->targetBounds = target;
    fit->shouldSendMessages = true;
    // The listener sits on an object of its own, apart from the fitter and the target, so the
    // count covers messages that reach unrelated objects.
    auto* listener = e->CreateObject("Listener")->AddComponent<eng::Component>();
    listener->HandleMessage(layout::FitCameraToTarget::kResizeMessage, [this](const eng::Value&) { ++messages; });
  }
};

TEST_F(CameraFit, WidensAnOrthographicCameraUntilTheTargetFitsTheWidth) {
  struct Case {
    const char* what;
    int w, h;
    eng::Rect safe;
    float halfWidth, size;
  };
  // At 900 x 1600 the aspect is 0.5625 and 8 / 0.5625 = 14.22, so the first 0.1 step from 5 that
  // fits is 14.3. The 90 px inset leaves 360 of the 450 px left of the centre, or 0.8 of them:
  // 14.22 / 0.8 = 17.78, hence 17.8. In the first case 5 * 16 / 9 = 8.89 already exceeds 8.
  const Case cases[] = {
      {"fits already: the size of first activation", 1600, 900, {}, 8, 5},
      {"too narrow: 0.1 steps until 8 units each side fit", 900, 1600, {}, 8, 14.3f},
      {"a left inset of 90 px must stay clear too", 900, 1600, {90, 0, 810, 1600}, 8, 17.8f},
      {"narrower than the view by a hair", 1000, 1000, {}, 4.99f, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The case before may have left the camera at 14.3 or 17.8, and a new fitter keeps the size it
    // first finds as its starting point.
    cam->orthographicSize = 5;
    Screen(c.w, c.h, c.safe);
    Build(c.halfWidth);
    fit->keepInsideSafeArea = c.safe.width > 0;
    e.Step();
    EXPECT_NEAR(cam->orthographicSize, c.size, 1e-3f);
    // The target's ends lie inside the (safe) width.
    const float left = cam->WorldToScreenPoint({-c.halfWidth, 0, 0}).x;
    const float right = cam->WorldToScreenPoint({c.halfWidth, 0, 0}).x;
    const eng::Rect safe = e->display().safeArea();
    EXPECT_GE(left, safe.xMin() - 0.01f);
    EXPECT_LE(right, safe.xMax() + 0.01f);
    // All cases share one camera, so the old fitter must stop before the next one is built, or
    // both would set its size.
    fit->gameObject()->SetActive(false);
    target->SetActive(false);
  }
}

// Twice the arc tangent of 1.6 is 115.99 degrees, so counting up from 60 in whole degrees stops at
// 116.
TEST_F(CameraFit, WidensAPerspectiveCameraByWholeDegrees) {
  Screen(500, 1000);
  Build(8, true);
  e.Step();
  // At distance 10, a half width of 8 at aspect 0.5 needs tan(fov/2) >= 1.6.
  EXPECT_FLOAT_EQ(cam->fieldOfView, 116);
  EXPECT_FLOAT_EQ(fit->adjustedFOV, 116);
}

// Widening alone could never bring 14.3 back down; the refit has to start again from the size of 5
// seen at first activation.
TEST_F(CameraFit, ATargetThatFitsAgainGetsTheFirstValuesBack) {
  Screen(900, 1600);
  Build(8);
  e.Step(1.0 / 60, 6);
  ASSERT_GT(cam->orthographicSize, 14);
  Screen(1600, 900);
  e.Step();
  EXPECT_FLOAT_EQ(cam->orthographicSize, 5);
}

TEST_F(CameraFit, SendsTheMessageOnFiveFramesAfterEachChangeAndThenStops) {
  Screen(900, 1600);
  Build(8);
  for (int frame = 1; frame <= 5; ++frame) {
    e.Step();
    EXPECT_EQ(messages, frame);
  }
  e.Step(1.0 / 60, 10);
  EXPECT_EQ(messages, 5);
  // Turned to landscape: five more, on five consecutive frames.
  Screen(1600, 900);
  for (int frame = 1; frame <= 5; ++frame) {
    e.Step();
    EXPECT_EQ(messages, 5 + frame);
  }
  e.Step(1.0 / 60, 10);
  EXPECT_EQ(messages, 10);
  // The flag silences only the message: the camera is still widened on the turn back to portrait.
  fit->shouldSendMessages = false;
  Screen(900, 1600);
  e.Step(1.0 / 60, 6);
  EXPECT_EQ(messages, 10);
  EXPECT_GT(cam->orthographicSize, 14);
}

TEST_F(CameraFit, AChangeMadeByOthersIsTakenAsTheNewStateWithoutARefit) {
  Screen(1600, 900);
  Build(8);
  e.Step(1.0 / 60, 6);
  // Neither the camera nor the target change comes with a new screen size. The fitter records both
  // and leaves the 7 alone, where a refit would have started over from 5.
  cam->orthographicSize = 7;
  target->transform().SetPosition({3, 0, 0});
  e.Step();
  EXPECT_FLOAT_EQ(cam->orthographicSize, 7);
  EXPECT_FLOAT_EQ(fit->adjustedOrtographicSize, 7);
  EXPECT_FLOAT_EQ(fit->lastTargetBoundsPos.x, 3);
}

// ---- FitToScreen and FitWidthToScreen ----

struct ObjectFit : Fixture {
  // A 10 x 10 world on a square screen; the ad area is 1 unit high.
  void SetUp() override {
    Fixture::SetUp();
    Screen(1000, 1000);
    e->CreateObject("AdArea")->AddComponent<eng::BoxCollider2D>()->size = {10, 1};
  }
  template <typename Fit = layout::FitToScreen>
  Fit* Make(eng::Vec2 size, bool fitBounds = false) {
    eng::GameObject* o = e->CreateObject("Panel");
    eng::GameObject* measured = fitBounds ? e->CreateObject("FitBounds", o) : o;
    if (size.x > 0) measured->AddComponent<eng::BoxCollider2D>()->size = size;
    // The parent's 100 x 100 box is a decoy: measured instead of the child, it would push the
    // scale below 0.1 rather than to just under 0.5.
    if (fitBounds) o->AddComponent<eng::BoxCollider2D>()->size = {100, 100};
    // The fitter is added last, so the colliders and the FitBounds child exist by the time it
    // looks for them.
    return o->AddComponent<Fit>();
  }
  float Scale(const eng::Component* c) const { return c->transform().localScale().x; }
};

// The scale ends within one 0.001 step below the limit: the largest that fits
// strictly inside (or maxScaling when that is smaller).
void ExpectStepBelow(float scale, float limit, bool capped) {
  if (capped) {
    EXPECT_FLOAT_EQ(scale, limit);
  } else {
    EXPECT_LT(scale, limit);
    // The extra 0.0001 on top of the 0.001 step absorbs float rounding; for a limit of 0.5, scales
    // from 0.4989 up to just under 0.5 pass.
    EXPECT_GE(scale, limit - 0.0011f);
  }
}

// 100 px make one unit, and the ads take 1 of the 10 units of height. So 20 wide gives 10 / 20 =
// 0.5, 18 high gives 9 / 18 = 0.5, and with the top inset 16 high gives 8 / 16 = 0.5. The 4 x 3
// panel could grow to 2.5, so the cap of 2 decides.
TEST_F(ObjectFit, ScalesToTheLargestStepThatFitsTheSafeAreaAboveTheAds) {
  struct Case {
    const char* what;
    eng::Vec2 size;
    eng::Rect safe;
    bool fitBounds;
    float limit;
    bool capped;
  };
  const Case cases[] = {
      {"small: capped at maxScaling", {4, 3}, {}, false, 2, true},
      {"wider than the screen", {20, 3}, {}, false, 0.5f, false},
      {"taller than the space above the ads", {5, 18}, {}, false, 0.5f, false},
      {"a 100 px top inset takes a unit more", {4, 16}, {0, 0, 1000, 900}, false, 0.5f, false},
      {"measured by its FitBounds child", {20, 3}, {}, true, 0.5f, false},
      {"no collider measures 0 x 0", {0, 0}, {}, false, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Screen(1000, 1000, c.safe);
    layout::FitToScreen* f = Make(c.size, c.fitBounds);
    e.Step();
    ExpectStepBelow(Scale(f), c.limit, c.capped);
    EXPECT_FLOAT_EQ(f->transform().localScale().z, 1);
    f->gameObject()->SetActive(false);
  }
}

TEST_F(ObjectFit, WithoutAnAdAreaTheObjectKeepsItsScaleUntilTheNextChange) {
  // Renaming is enough to hide the ad area, as it is looked up by name.
  e->Find("AdArea")->SetName("NotTheAdArea");
  layout::FitToScreen* f = Make({20, 3});
  f->transform().SetLocalScale({3, 3, 1});
  e.Step();
  EXPECT_FLOAT_EQ(Scale(f), 3);
  // The screen width is recorded although nothing was scaled, so this size counts as handled and
  // is not tried again on each frame.
  EXPECT_FLOAT_EQ(f->lastScreenWidth, 1000);
}

TEST_F(ObjectFit, FitToScreenPrefersTheGuiCameraOverAPerspectiveMainCamera) {
  cam->orthographic = false;
  eng::GameObject* gui = e->CreateObject("GUICamera");
  auto* guiCam = gui->AddComponent<eng::Camera>();
  layout::FitToScreen* f = Make({4, 3});
  // No Step is needed before this check: the camera is chosen as the component is added, so
  // GUICamera has to exist before Make.
  EXPECT_EQ(f->theCamera.get(), guiCam);
}

TEST_F(ObjectFit, FitWidthToScreenFollowsTheWidthAndIgnoresTheHeight) {
  auto* f = Make<layout::FitWidthToScreen>({20, 50});
  e.Step();
  ExpectStepBelow(Scale(f), 0.5f, false);
  // Half as high: the view is twice as wide, but only the width counts.
  Screen(1000, 500);
  // The view is now 20 units wide, so a refit would give 20 / 20 = 1. The scale stays just under
  // 0.5 because the width in pixels has not changed. At 2000 x 500 the view is 40 units wide, and
  // 40 / 20 gives the limit of 2.
  e.Step();
  ExpectStepBelow(Scale(f), 0.5f, false);
  Screen(2000, 500);
  e.Step();
  ExpectStepBelow(Scale(f), 2, false);
}

// ---- CustomAspectRatioSwitcher ----

TEST_F(Fixture, TheAspectRatioSwitcherPicksTheBandAndItsWeight) {
  eng::GameObject* root = e->CreateObject("Canvas");
  root->AddComponent<eng::Canvas>();
  auto* scaler = root->AddComponent<eng::CanvasScaler>();
  auto* sw = e->CreateObject("Switcher", root)->AddComponent<layout::CustomAspectRatioSwitcher>();
  // Five different weights, so that a wrong band cannot pass by sharing its value with the right
  // one.
  sw->veryWideScaling = 0.1f;
  sw->wideScaling = 0.2f;
  sw->squareishScaling = 0.3f;
  sw->tallScaling = 0.4f;
  sw->veryTallScaling = 0.5f;
  struct Case {
    int w, h;
    const char* mode;
    float weight;
  };
  // The ratios close in on the band limits from both sides: Wide ends between 1.5 and 2.33 and
  // starts between 1 and 1.2, Squareish starts between 0.5 and 0.66, and Tall starts between 0.3
  // and 0.34.
  const Case cases[] = {
      {2100, 900, "VeryWide", 0.1f}, {1500, 1000, "Wide", 0.2f},      {1200, 1000, "Wide", 0.2f},
      {1000, 1000, "Squareish", 0.3f}, {660, 1000, "Squareish", 0.3f}, {500, 1000, "Tall", 0.4f},
      {340, 1000, "Tall", 0.4f},     {300, 1000, "VeryTall", 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    Screen(c.w, c.h);
    e.Step();
    EXPECT_EQ(sw->currentScalingMode, c.mode);
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, c.weight);
  }
}

TEST_F(Fixture, TheAspectRatioSwitcherWithoutACanvasSaysSoAndSetsNothing) {
  // Capture starts before the component exists, so the message is caught whether it is logged on
  // creation or on the first step.
  eng::log::SetCapture(true);
  auto* sw = e->CreateObject("Switcher")->AddComponent<layout::CustomAspectRatioSwitcher>();
  e.Step();
  EXPECT_NE(eng::log::Captured().find("CustomAspectRatioSwitcher cannot find a Canvas to use"), std::string::npos);
  EXPECT_EQ(sw->currentScalingMode, "");
  // Log capture is not tied to this engine, so it is switched off and emptied for the tests that
  // follow. The checks above are EXPECTs, which let this cleanup run even when they fail.
  eng::log::SetCapture(false);
  eng::log::ClearCaptured();
}

// ---- PillarBox ----

TEST_F(Fixture, ThePillarBoxShowsItsPanelFromTheContentsRatioOn) {
  eng::GameObject* box = e->CreateObject("PillarBox");
  eng::GameObject* content = e->CreateObject("Content", box);
  content->AddComponent<eng::AspectRatioFitter>()->aspectRatio = 16.0f / 9.0f;
  eng::GameObject* panel = e->CreateObject("SideBars");
  auto* pillar = box->AddComponent<layout::PillarBox>();
  pillar->panel = panel;
  // The ratio comes from the fitter on the child and is already there without a Step, so the
  // content must be set up before the PillarBox is added.
  EXPECT_FLOAT_EQ(pillar->targetAspectRatio, 16.0f / 9.0f);
  struct Case {
    int w, h;
    bool shown;
  };
  // The limit itself counts as shown: 1600 / 900 equals 16 / 9, while one pixel less gives 1.7767
  // and hides the panel. The expected state flips with each case, so a panel that never changes
  // fails.
  for (const Case& c : {Case{1600, 900, true}, Case{1599, 900, false}, Case{2100, 900, true}, Case{900, 1600, false}}) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    Screen(c.w, c.h);
    e.Step();
    EXPECT_EQ(panel->activeSelf(), c.shown);
  }
}

}  // namespace
