#pragma once
// Drives the whole game in one process: every screen and template of the game on
// a headless engine, with input put into the engine's input queue as a device's
// would be, by pointer, keyboard or controller.
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "content/content.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/text_mesh.h"
#include "engine/view/camera.h"
#include "engine/view/display.h"
#include "game/tripeaks_card.h"
#include "game/tripeaks_game.h"
#include "support/test_engine.h"
#include "ui/button_controller.h"
#include "ui/generic_button.h"

namespace flow {

constexpr double kDt = 1.0 / 30.0;
enum class Mode { Pointer, Keyboard, Controller };

class Driver {
 public:
  testing_support::TestEngine t;
  Mode input = Mode::Pointer;

  explicit Driver(int width = 1280, int height = 720) : Driver(eng::EngineOptions{}, width, height) {}
  explicit Driver(eng::EngineOptions options, int width = 1280, int height = 720)
      : t(Game(std::move(options), width, height)) {}

  // The game's engine, its content made for the display it starts on.
  static app::GameEngineOptions Game(eng::EngineOptions options, int width, int height) {
    app::GameEngineOptions o = testing_support::WithContent(std::move(options));
    o.beforeContent = [width, height](eng::Engine& e) {
      e.display().SetSize(width, height);
      eng::Random::Seed(20261224);
      return true;
    };
    return o;
  }

  Mode mode() const { return input; }
  void Frames(int n) { t.Step(kDt, n); }
  std::string Scene() { return t->activeSceneName(); }

  // Runs frames until the condition holds, at most `seconds` of game time.
  template <typename F>
  bool WaitUntil(F&& done, double seconds) {
    for (int i = 0; i < int(seconds / kDt); ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  bool WaitForScene(const std::string& name, double seconds = 20) {
    if (!WaitUntil([&] { return Scene() == name; }, seconds)) return false;
    // Its objects start on the next frame.
    Frames(3);
    return true;
  }
  bool WaitForObject(const std::string& name, double seconds = 20) {
    return WaitUntil([&] { return t->Find(name) != nullptr; }, seconds);
  }

  // ---- pointer ----
  bool ScreenPoint(eng::GameObject* o, eng::Vec2& out) {
    eng::Collider* col = o->GetComponent<eng::Collider>();
    const eng::Vec3 target = col ? col->bounds().center : o->transform().position();
    // As a script's click aims: the highest camera whose ray reaches the object,
    // else the highest camera that shows it.
    auto cams = t->cameras().ByDepth();
    bool found = false;
    for (auto it = cams.rbegin(); it != cams.rend(); ++it) {
      eng::Camera* cam = *it;
      const eng::Vec3 vp = cam->WorldToViewportPoint(target);
      if (vp.x < 0 || vp.x > 1 || vp.y < 0 || vp.y > 1 || vp.z < cam->nearClipPlane) continue;
      const eng::Vec3 s = cam->ViewportToScreenPoint(vp);
      if (!found) out = {s.x, s.y};
      found = true;
      eng::RaycastHit hit;
      if (col && t->physics().Raycast(cam->ScreenPointToRay(s), hit, eng::Physics::kInfinity,
                                      unsigned(cam->cullingMask)) &&
          hit.gameObject == o) {
        out = {s.x, s.y};
        return true;
      }
    }
    return found;
  }
  void Click(const std::string& name) {
    eng::GameObject* o = t->Find(name);
    ASSERT_NE(o, nullptr) << name << " on " << Scene();
    eng::Vec2 p;
    ASSERT_TRUE(ScreenPoint(o, p)) << "nothing shows " << name;
    t->input().QueueMouseMove(p);
    t->input().QueueMouseButton(0, true);
    Frames(1);
    t->input().QueueMouseButton(0, false);
    Frames(1);
  }

  // ---- keys and controller ----
  enum Dir { Up, Down, Left, Right };
  void Push(Dir d) {
    if (mode() == Mode::Keyboard) {
      const eng::Key keys[] = {eng::Key::UpArrow, eng::Key::DownArrow, eng::Key::LeftArrow, eng::Key::RightArrow};
      t->input().QueueKey(keys[d], true);
      Frames(1);
      t->input().QueueKey(keys[d], false);
    } else {
      const bool vertical = d == Up || d == Down;
      const float v = d == Up || d == Right ? 1.0f : -1.0f;
      t->input().QueueAxis(vertical ? "Vertical" : "Horizontal", v);
      Frames(1);
      t->input().QueueAxis(vertical ? "Vertical" : "Horizontal", 0);
    }
    // Past the stick's repeat guard.
    Frames(8);
  }
  void Confirm() {
    if (mode() == Mode::Keyboard) {
      t->input().QueueKey(eng::Key::Return, true);
      Frames(1);
      t->input().QueueKey(eng::Key::Return, false);
    } else {
      t->input().QueuePadButton(eng::PadButton::A, true);
      Frames(1);
      t->input().QueuePadButton(eng::PadButton::A, false);
    }
    Frames(1);
  }

  // The focus controller in charge: the one whose focused button shows its focus.
  ui::ButtonController* Focus() {
    ui::ButtonController* any = nullptr;
    for (ui::ButtonController* c : t->FindObjectsOfType<ui::ButtonController>()) {
      if (!c->activeButton) continue;
      if (c->activeButton->IsHighlighted()) return c;
      any = c;
    }
    return any;
  }
  // Where one push takes the focus, as the focus controller decides it.
  static ui::GenericButton* Step(ui::ButtonController* focus, ui::GenericButton* from, Dir d) {
    using B = ui::GenericButton;
    using L = ui::ButtonController::ButtonList B::*;
    const L lists[4][2] = {{&B::tabbingUp, &B::tabbingLeft},
                           {&B::tabbingDown, &B::tabbingRight},
                           {&B::tabbingLeft, &B::tabbingUp},
                           {&B::tabbingRight, &B::tabbingDown}};
    return focus->NextInDirection(from, lists[d][0], lists[d][1]);
  }
  // Moves the focus to the named button along the buttons' neighbour lists (the
  // shortest way), then confirms it.
  void FocusAndConfirm(const std::string& name) {
    ASSERT_NO_FATAL_FAILURE(FocusOn(name));
    Confirm();
  }
  // The same, without the confirm.
  void FocusOn(const std::string& name) {
    eng::GameObject* target = t->Find(name);
    ASSERT_NE(target, nullptr) << name << " on " << Scene();
    ui::ButtonController* focus = Focus();
    ASSERT_NE(focus, nullptr) << "no focus on " << Scene();
    ui::GenericButton* from = focus->activeButton.get();
    ui::GenericButton* goal = target->GetComponent<ui::GenericButton>();
    std::map<ui::GenericButton*, std::pair<ui::GenericButton*, Dir>> seen{{from, {nullptr, Up}}};
    std::deque<ui::GenericButton*> queue{from};
    while (!queue.empty() && !seen.count(goal)) {
      ui::GenericButton* b = queue.front();
      queue.pop_front();
      for (Dir d : {Up, Down, Left, Right})
        if (ui::GenericButton* n = Step(focus, b, d); n && !seen.count(n)) {
          seen[n] = {b, d};
          queue.push_back(n);
        }
    }
    ASSERT_TRUE(seen.count(goal)) << "no way from " << from->gameObject()->name() << " to " << name;
    std::vector<Dir> path;
    for (ui::GenericButton* b = goal; b != from; b = seen[b].first) path.insert(path.begin(), seen[b].second);
    for (Dir d : path) Push(d);
    ASSERT_EQ(Focus()->activeButton.get(), goal) << "focus on the way to " << name;
    EXPECT_TRUE(goal->IsHighlighted()) << name << " has the focus but does not show it";
  }
  // Escape on the keyboard, B on the controller.
  void Back() {
    if (mode() == Mode::Keyboard) {
      t->input().QueueKey(eng::Key::Escape, true);
      Frames(1);
      t->input().QueueKey(eng::Key::Escape, false);
    } else {
      t->input().QueuePadButton(eng::PadButton::B, true);
      Frames(1);
      t->input().QueuePadButton(eng::PadButton::B, false);
    }
    Frames(1);
  }
  // Escape on the keyboard, Start on the controller.
  void Pause() {
    if (mode() == Mode::Keyboard) {
      t->input().QueueKey(eng::Key::Escape, true);
      Frames(1);
      t->input().QueueKey(eng::Key::Escape, false);
    } else {
      t->input().QueuePadButton(eng::PadButton::Start, true);
      Frames(1);
      t->input().QueuePadButton(eng::PadButton::Start, false);
    }
    Frames(1);
  }

  void Press(const std::string& name) {
    if (mode() == Mode::Pointer) Click(name);
    else FocusAndConfirm(name);
  }

  // ---- the board ----
  game::TripeaksGame* Board() {
    eng::GameObject* o = t->Find("tgame");
    return o ? o->GetComponent<game::TripeaksGame>() : nullptr;
  }
  // Keys or stick until the board's focus is on the card, then confirm it.
  void PlayByFocus(game::TripeaksCard* card) {
    game::TripeaksGame* game = Board();
    for (int tries = 0; tries < 40 && game->cardInFocus.get() != card; ++tries) {
      game::TripeaksCard* at = game->cardInFocus.get();
      if (!at) {
        Push(Right);
        continue;
      }
      const eng::Vec3 d = card->transform().position() - at->transform().position();
      // Along the longer distance first; when that does not move the focus, the other.
      Dir along = std::fabs(d.x) >= std::fabs(d.y) ? (d.x > 0 ? Right : Left) : (d.y > 0 ? Up : Down);
      Dir across = std::fabs(d.x) >= std::fabs(d.y) ? (d.y > 0 ? Up : Down) : (d.x > 0 ? Right : Left);
      Push(along);
      if (game->cardInFocus.get() == at) Push(across);
    }
    ASSERT_EQ(game->cardInFocus.get(), card) << "the focus did not reach " << card->gameObject()->name();
    Confirm();
  }
};

}  // namespace flow
