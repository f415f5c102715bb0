#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/pointer_router.h"
#include "engine/physics/box_collider.h"
#include "engine/view/camera.h"
#include "engine/view/display.h"
#include "support/test_engine.h"

namespace {

using eng::InputQuery;
using eng::Key;
using eng::TouchPhase;
using eng::Vec2;

struct KeyFrame {
  bool held, down, up;
};

void ExpectKey(Key k, KeyFrame f) {
  const eng::Input& in = eng::Engine::Get().input();
  EXPECT_EQ(in.GetKey(k), f.held);
  EXPECT_EQ(in.GetKeyDown(k), f.down);
  EXPECT_EQ(in.GetKeyUp(k), f.up);
}

TEST(Input, KeysGoDownStayHeldAndGoUpAcrossFrames) {
  testing_support::TestEngine e;
  eng::Input& in = e->input();
  in.QueueKey(Key::Escape, true);
  e.Step();
  ExpectKey(Key::Escape, {true, true, false});
  e.Step();
  ExpectKey(Key::Escape, {true, false, false});
  in.QueueKey(Key::Escape, true);  // a key repeat changes nothing
  in.QueueKey(Key::Escape, false);
  e.Step();
  ExpectKey(Key::Escape, {false, false, true});
  e.Step();
  ExpectKey(Key::Escape, {false, false, false});
}

TEST(Input, TapBetweenTwoFramesIsSpreadOverTwoFramesInOrder) {
  testing_support::TestEngine e;
  eng::Input& in = e->input();
  // Return tapped, then Space pressed, all before the next frame.
  in.QueueKey(Key::Return, true);
  in.QueueKey(Key::Return, false);
  in.QueueKey(Key::Space, true);
  e.Step();
  ExpectKey(Key::Return, {true, true, false});
  ExpectKey(Key::Space, {false, false, false});
  e.Step();
  ExpectKey(Key::Return, {false, false, true});
  ExpectKey(Key::Space, {true, true, false});
  e.Step();
  ExpectKey(Key::Return, {false, false, false});

  // The same for the controller's Start button, read by name and by number.
  in.QueuePadButton(eng::PadButton::Start, true);
  in.QueuePadButton(eng::PadButton::Start, false);
  e.Step();
  EXPECT_TRUE(InputQuery::GetButtonDown("JoystickButtonClick"));
  EXPECT_TRUE(InputQuery::GetKeyDown(Key::JoystickButton7));
  e.Step();
  EXPECT_TRUE(in.GetButtonUp("JoystickButtonClick"));
  EXPECT_FALSE(in.GetButton("JoystickButtonClick"));
}

TEST(Input, NamedAxesAndButtons) {
  struct Case {
    const char* name;
    std::vector<Key> keys;
    const char* deviceAxis;
    float deviceValue;
    float horizontal, vertical, padX;
  };
  const Case cases[] = {
      {"right arrow", {Key::RightArrow}, nullptr, 0, 1, 0, 0},
      {"A key is left", {Key::A}, nullptr, 0, -1, 0, 0},
      {"W and down arrow", {Key::W, Key::DownArrow}, nullptr, 0, 0, 0, 0},
      {"S key is down", {Key::S}, nullptr, 0, 0, -1, 0},
      {"stick, raw", {}, "Horizontal", 0.5f, 0.5f, 0, 0},
      {"stick inside the dead zone", {}, "Horizontal", 0.1f, 0, 0, 0},
      {"stick up", {}, "Vertical", 0.75f, 0, 0.75f, 0},
      {"a key beats the stick", {Key::LeftArrow}, "Horizontal", 0.6f, -1, 0, 0},
      {"d-pad", {}, "JoystickXAxis", -1, 0, 0, -1},
      {"d-pad does not move Horizontal", {}, "JoystickXAxis", 1, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TestEngine e;
    for (Key k : c.keys) e->input().QueueKey(k, true);
    if (c.deviceAxis) e->input().QueueAxis(c.deviceAxis, c.deviceValue);
    e.Step();
    EXPECT_FLOAT_EQ(InputQuery::GetAxis("Horizontal"), c.horizontal);
    EXPECT_FLOAT_EQ(InputQuery::GetAxisRaw("Vertical"), c.vertical);
    EXPECT_FLOAT_EQ(InputQuery::GetAxis("JoystickXAxis"), c.padX);
    EXPECT_FLOAT_EQ(InputQuery::GetAxis("JoystickYAxis"), 0);
    // Axes hold their value until changed.
    e.Step();
    EXPECT_FLOAT_EQ(InputQuery::GetAxis("Horizontal"), c.horizontal);
  }

  testing_support::TestEngine e;
  e->input().QueuePadButton(eng::PadButton::DpadUp, true);
  e->input().QueuePadButton(eng::PadButton::B, true);
  e.Step();
  EXPECT_FLOAT_EQ(InputQuery::GetAxis("JoystickYAxis"), 1);
  EXPECT_TRUE(InputQuery::GetButtonDown("BButton"));
  EXPECT_TRUE(e->input().GetKey(Key::JoystickButton1));

  eng::log::SetCapture(true);
  eng::log::ClearCaptured();
  EXPECT_EQ(InputQuery::GetAxis("Sideways"), 0);
  EXPECT_FALSE(InputQuery::GetButtonDown("Fire9"));
  std::string lines = eng::log::Captured();
  eng::log::SetCapture(false);
  EXPECT_NE(lines.find("no axis named \"Sideways\""), std::string::npos) << lines;
  EXPECT_NE(lines.find("no button named \"Fire9\""), std::string::npos) << lines;
}

TEST(Input, KeyNamesRoundTripAndAcceptShortForms) {
  for (int i = 1; i < eng::kKeyCount; ++i) {
    Key k = static_cast<Key>(i);
    EXPECT_EQ(eng::KeyFromName(eng::KeyName(k)), k) << eng::KeyName(k);
  }
  EXPECT_EQ(eng::KeyFromName("return"), Key::Return);
  EXPECT_EQ(eng::KeyFromName("Enter"), Key::Return);
  EXPECT_EQ(eng::KeyFromName("Esc"), Key::Escape);
  EXPECT_EQ(eng::KeyFromName("7"), Key::Alpha7);
  EXPECT_EQ(eng::KeyFromName("Hyper"), Key::None);
}

TEST(Input, FirstTouchActsAsTheMouse) {
  testing_support::TestEngine e;
  eng::Input& in = e->input();
  EXPECT_FALSE(in.hasPointer());
  in.QueueTouch(4, {100, 50}, TouchPhase::Began);
  in.QueueTouch(4, {110, 55}, TouchPhase::Moved);
  e.Step();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).fingerId, 4);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(in.GetMouseButtonDown(0));
  EXPECT_EQ(in.mousePosition(), (Vec2{110, 55}));
  EXPECT_TRUE(in.hasPointer() && in.pointerIsTouch());

  // A second finger while the first is down does not drive the mouse; lifting
  // the first releases the mouse button.
  in.QueueTouch(9, {500, 500}, TouchPhase::Began);
  in.QueueTouch(4, {120, 60}, TouchPhase::Ended);
  e.Step();
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(in.GetTouch(0).deltaPosition, (Vec2{10, 5}));
  EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Began);
  EXPECT_TRUE(in.GetMouseButtonUp(0));
  EXPECT_EQ(in.mousePosition(), (Vec2{120, 60}));

  e.Step();
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_FALSE(in.GetMouseButton(0));
  EXPECT_FALSE(in.hasPointer());  // the finger that was the mouse is lifted
}

// ---------------------------------------------------------------- pointer events

std::vector<std::string>* gEvents = nullptr;

struct PointerLog : eng::Component {
  void Add(const char* what) {
    if (gEvents) gEvents->push_back(std::string(what) + ":" + name());
  }
  void OnPointerDown() override { Add("Down"); }
  void OnPointerDrag() override { Add("Drag"); }
  void OnPointerUp() override { Add("Up"); }
  void OnPointerUpAsButton() override { Add("UpAsButton"); }
  void OnPointerExit() override { Add("Exit"); }
};

// A 1000 x 1000 display seen by an orthographic camera 10 units wide, so a pixel
// is 1/100 unit and world x = (px - 500) / 100; two unit boxes at x = -2 and 2.
struct PointerTest : ::testing::Test {
  std::vector<std::string> events;
  testing_support::TestEngine e;
  eng::GameObject* left = nullptr;
  eng::GameObject* right = nullptr;

  static constexpr Vec2 kLeft{300, 500}, kRight{700, 500}, kEmpty{500, 500};

  void SetUp() override {
    gEvents = &events;
    e->display().SetSize(1000, 1000);
    eng::GameObject* cam = e->CreateObject("cam");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<eng::Camera>()->orthographicSize = 5;
    left = Box("left", {-2, 0, 0});
    right = Box("right", {2, 0, 0});
  }
  void TearDown() override { gEvents = nullptr; }

  eng::GameObject* Box(const char* name, eng::Vec3 at) {
    eng::GameObject* o = e->CreateObject(name);
    o->transform().SetPosition(at);
    o->AddComponent<eng::BoxCollider>();
    o->AddComponent<PointerLog>();
    return o;
  }
  // Events of one frame after the queued input.
  std::vector<std::string> Frame() {
    events.clear();
    e.Step();
    return events;
  }
  using V = std::vector<std::string>;
};

TEST_F(PointerTest, PressDragReleaseAndLeaveWithTheMouse) {
  eng::Input& in = e->input();
  // A disabled component on the hovered object hears nothing.
  left->AddComponent<PointerLog>()->SetEnabled(false);

  in.QueueMouseMove(kLeft);
  EXPECT_EQ(Frame(), V{});
  EXPECT_EQ(e->pointer().hovered(), left);
  in.QueueMouseButton(0, true);
  EXPECT_EQ(Frame(), (V{"Down:left"}));
  EXPECT_EQ(e->pointer().pressed(), left);
  EXPECT_EQ(Frame(), (V{"Drag:left"}));

  // Dragged off onto the other box: drags stay with the pressed object, and the
  // release goes to it, but it is no click.
  in.QueueMouseMove(kRight);
  EXPECT_EQ(Frame(), (V{"Drag:left", "Exit:left"}));
  EXPECT_EQ(e->pointer().hovered(), right);
  eng::RaycastHit hit;
  ASSERT_TRUE(e->pointer().CurrentHit(hit));
  EXPECT_EQ(hit.gameObject, right);
  EXPECT_NEAR(hit.point.x, 2, 1e-3f);
  in.QueueMouseButton(0, false);
  EXPECT_EQ(Frame(), (V{"Up:left"}));
  EXPECT_EQ(e->pointer().pressed(), nullptr);

  // Pressed and released over the same box: a click.
  in.QueueMouseButton(0, true);
  in.QueueMouseButton(0, false);
  EXPECT_EQ(Frame(), (V{"Down:right"}));
  EXPECT_EQ(Frame(), (V{"Up:right", "UpAsButton:right"}));

  // Released over empty table after pressing a box.
  in.QueueMouseButton(0, true);
  Frame();
  in.QueueMouseMove(kEmpty);
  in.QueueMouseButton(0, false);
  EXPECT_EQ(Frame(), (V{"Up:right", "Exit:right"}));
  EXPECT_FALSE(e->pointer().CurrentHit(hit));
  EXPECT_EQ(e->pointer().hovered(), nullptr);
}

TEST_F(PointerTest, TouchTapClicksAndLeavesAndDestroyedTargetsAreSafe) {
  eng::Input& in = e->input();
  in.QueueTouch(1, kLeft, TouchPhase::Began);
  in.QueueTouch(1, kLeft, TouchPhase::Ended);
  EXPECT_EQ(Frame(), (V{"Down:left"}));
  EXPECT_EQ(e->pointer().hovered(), left);
  EXPECT_EQ(Frame(), (V{"Up:left", "UpAsButton:left", "Exit:left"}));
  EXPECT_EQ(Frame(), V{});

  // The pressed object goes away mid-press: nothing is delivered, nothing breaks.
  in.QueueTouch(2, kRight, TouchPhase::Began);
  Frame();
  e->Destroy(right);
  EXPECT_EQ(Frame(), V{});
  in.QueueTouch(2, kRight, TouchPhase::Ended);
  EXPECT_EQ(Frame(), V{});
}

TEST_F(PointerTest, HigherCameraTakesThePointerWhenItsRayHits) {
  // An overlay camera on the right half of the screen, looking at its own box far
  // away; it is asked first, and the pointer falls through where it sees nothing.
  eng::GameObject* ui = e->CreateObject("uicam");
  ui->transform().SetPosition({100, 0, -10});
  auto* cam = ui->AddComponent<eng::Camera>();
  cam->depth = 1;
  cam->orthographicSize = 5;
  cam->rect = {0.5f, 0, 0.5f, 1};
  // The overlay is 5 units wide, so pixel x = 700 sees x = 100 + (0.4 - 0.5) * 5.
  eng::GameObject* overlay = Box("overlay", {99.5f, 0, 0});

  eng::Input& in = e->input();
  in.QueueMouseMove(kRight);
  Frame();
  EXPECT_EQ(e->pointer().hovered(), overlay);
  in.QueueMouseMove({900, 500});  // the overlay sees nothing there
  EXPECT_EQ(Frame(), (V{"Exit:overlay"}));
  EXPECT_EQ(e->pointer().hovered(), nullptr);
  in.QueueMouseMove(kLeft);  // outside the overlay's rectangle
  Frame();
  EXPECT_EQ(e->pointer().hovered(), left);
}

TEST_F(PointerTest, ACameraTakesThePointerOnlyForTheCollidersItDraws) {
  // Two cameras over each other: the upper one draws layer 3 only. Its ray passes
  // the nearer box of layer 0 and takes the farther one it draws; where it draws
  // nothing, the camera beneath gets the pointer.
  eng::GameObject* upper = e->CreateObject("upper");
  upper->transform().SetPosition({0, 0, -10});
  auto* cam = upper->AddComponent<eng::Camera>();
  cam->orthographicSize = 5;
  cam->depth = 1;
  cam->cullingMask = 1 << 3;
  eng::GameObject* far = Box("far", {-2, 0, 5});
  far->GetComponent<eng::Collider>()->layer = 3;

  eng::Input& in = e->input();
  in.QueueMouseMove(kLeft);
  Frame();
  EXPECT_EQ(e->pointer().hovered(), far);
  in.QueueMouseMove(kRight);
  EXPECT_EQ(Frame(), (V{"Exit:far"}));
  EXPECT_EQ(e->pointer().hovered(), right);
}

}  // namespace
