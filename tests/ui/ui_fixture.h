#pragma once
// A 1000 x 1000 display seen by an orthographic camera 10 units across, so world
// x = (px - 500) / 100; buttons are 2 x 1 boxes with the children the button
// classes look for, reporting to a handler that records what it hears.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/box_collider.h"
#include "engine/view/camera.h"
#include "engine/view/display.h"
#include "layout/util.h"
#include "support/test_engine.h"
#include "ui/button_handler.h"
#include "ui/generic_button.h"

namespace ui_test {

struct RecordingHandler : ui::IButtonHandler {
  std::vector<std::string> clicks, preClicks;
  // Toggles: the state the handler read at each click.
  std::vector<bool> states;
  void HandleButtonClick(ui::GenericButton* b) override;
  void HandleButtonPreClick(ui::GenericButton* b) override { preClicks.push_back(b->gameObject()->name()); }
};

class UiTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;
  testing_support::TestEngine e;
  RecordingHandler* handler = nullptr;
  eng::Camera* camera = nullptr;

  void SetUp() override {
    e->display().SetSize(1000, 1000);
    eng::GameObject* cam = e->CreateObject("cam");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    camera = cam->AddComponent<eng::Camera>();
    camera->orthographicSize = 5;
    handler = e->CreateObject("Handler")->AddComponent<RecordingHandler>();
    // The device utilities end touch mode on arrow input.
    e->CreateObject("Util")->AddComponent<layout::Util>();
    layout::Util::isTouchDetected = false;
  }

  template <typename B = ui::GenericButton>
  B* Button(const std::string& name, eng::Vec2 at, eng::GameObject* parent = nullptr) {
    eng::GameObject* o = e->CreateObject(name, parent);
    o->transform().SetPosition({at.x, at.y, 0});
    o->AddComponent<eng::BoxCollider2D>()->size = {2, 1};
    for (const char* child : {"Highlighter", "DownState", "DisabledState", "On", "Off"}) e->CreateObject(child, o);
    auto* b = o->AddComponent<B>();
    b->mButtonHandler = handler;
    return b;
  }

  static eng::Vec2 Px(eng::Vec2 world) { return {world.x * 100 + 500, world.y * 100 + 500}; }
  void MoveTo(eng::Vec2 world) { e->input().QueueMouseMove(Px(world)); }
  void Mouse(bool down) { e->input().QueueMouseButton(0, down); }
  void Key(eng::Key k) {
    e->input().QueueKey(k, true);
    e.Step();
    e->input().QueueKey(k, false);
    e.Step();
  }
  // Press over `at`, then release over `to` after `hold` seconds.
  void Drag(eng::Vec2 at, eng::Vec2 to, double hold = 0.05) {
    MoveTo(at);
    Mouse(true);
    e.Step();
    e.Run(hold);
    MoveTo(to);
    e.Step();
    Mouse(false);
    e.Step();
  }
  void Click(eng::Vec2 at) { Drag(at, at); }
  void Seconds(double s) { e.Run(s); }
};

}  // namespace ui_test
