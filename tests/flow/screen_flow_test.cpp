// The whole game from start-up, as a player goes through it: the first screen
// (answering the consent question), the title, Play, world 1, a card set, the
// first board won move by move along the solver's line, Continue, and back on the
// world selection with the new best score and "1 play, 100% win". Once by pointer,
// once by keyboard only and once by controller buttons and stick only. Input goes
// into the engine's input queue, so it takes the same path as a device's.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>
#include <string>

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
#include "game/game_event_manager.h"
#include "game/tripeaks_card.h"
#include "game/tripeaks_extra.h"
#include "game/tripeaks_game.h"
#include "progress/level_manager.h"
#include "screens/world_progress.h"
#include "support/test_engine.h"
#include "ui/button_controller.h"
#include "ui/generic_button.h"

namespace {

constexpr double kDt = 1.0 / 30.0;
enum class Mode { Pointer, Keyboard, Controller };

class ScreenFlow : public ::testing::TestWithParam<Mode> {
 protected:
  testing_support::TestEngine t;

  void SetUp() override {
    t->display().SetSize(1280, 720);
    eng::Random::Seed(20261224);
    content::RegisterContent(*t);
    t->LoadSceneNow(content::FirstScene(*t));
  }

  Mode mode() const { return GetParam(); }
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
    auto cams = t->cameras().ByDepth();
    for (auto it = cams.rbegin(); it != cams.rend(); ++it) {
      eng::Camera* cam = *it;
      const eng::Vec3 vp = cam->WorldToViewportPoint(target);
      if (vp.x < 0 || vp.x > 1 || vp.y < 0 || vp.y > 1) continue;
      const eng::Vec3 s = cam->ViewportToScreenPoint(vp);
      eng::RaycastHit hit;
      if (col && t->physics().Raycast(cam->ScreenPointToRay(s), hit, eng::Physics::kInfinity,
                                      unsigned(cam->cullingMask)) &&
          hit.gameObject == o) {
        out = {s.x, s.y};
        return true;
      }
    }
    return false;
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
  ButtonController* Focus() {
    ButtonController* any = nullptr;
    for (ButtonController* c : t->FindObjectsOfType<ButtonController>()) {
      if (!c->activeButton) continue;
      if (c->activeButton->IsHighlighted()) return c;
      any = c;
    }
    return any;
  }
  // Where one push takes the focus, as the focus controller decides it.
  static GenericButton* Step(GenericButton* from, Dir d) {
    auto first = [](const std::vector<eng::Ref<GenericButton>>& list) -> GenericButton* {
      for (auto& b : list)
        if (b && b->gameObject()->activeInHierarchy() && b->IsEnabled()) return b.get();
      return nullptr;
    };
    const std::vector<eng::Ref<GenericButton>>* lists[4][2] = {{&from->tabbingUp, &from->tabbingLeft},
                                                               {&from->tabbingDown, &from->tabbingRight},
                                                               {&from->tabbingLeft, &from->tabbingUp},
                                                               {&from->tabbingRight, &from->tabbingDown}};
    GenericButton* to = first(*lists[d][0]);
    return to ? to : first(*lists[d][1]);
  }
  // Moves the focus to the named button along the buttons' neighbour lists (the
  // shortest way), then confirms it.
  void FocusAndConfirm(const std::string& name) {
    eng::GameObject* target = t->Find(name);
    ASSERT_NE(target, nullptr) << name << " on " << Scene();
    ButtonController* focus = Focus();
    ASSERT_NE(focus, nullptr) << "no focus on " << Scene();
    GenericButton* from = focus->activeButton.get();
    GenericButton* goal = target->GetComponent<GenericButton>();
    std::map<GenericButton*, std::pair<GenericButton*, Dir>> seen{{from, {nullptr, Up}}};
    std::deque<GenericButton*> queue{from};
    while (!queue.empty() && !seen.count(goal)) {
      GenericButton* b = queue.front();
      queue.pop_front();
      for (Dir d : {Up, Down, Left, Right})
        if (GenericButton* n = Step(b, d); n && !seen.count(n)) {
          seen[n] = {b, d};
          queue.push_back(n);
        }
    }
    ASSERT_TRUE(seen.count(goal)) << "no way from " << from->gameObject()->name() << " to " << name;
    std::vector<Dir> path;
    for (GenericButton* b = goal; b != from; b = seen[b].first) path.insert(path.begin(), seen[b].second);
    for (Dir d : path) Push(d);
    ASSERT_EQ(Focus()->activeButton.get(), goal) << "focus on the way to " << name;
    Confirm();
  }

  void Press(const std::string& name) {
    if (mode() == Mode::Pointer) Click(name);
    else FocusAndConfirm(name);
  }

  // ---- the board ----
  TripeaksGame* Board() {
    eng::GameObject* o = t->Find("tgame");
    return o ? o->GetComponent<TripeaksGame>() : nullptr;
  }
  // Keys or stick until the board's focus is on the card, then confirm it.
  void PlayByFocus(TripeaksCard* card) {
    TripeaksGame* game = Board();
    for (int tries = 0; tries < 40 && game->cardInFocus.get() != card; ++tries) {
      TripeaksCard* at = game->cardInFocus.get();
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

TEST_P(ScreenFlow, FromStartUpThroughAWonBoardBackToTheWorldSelection) {
  // The first screen asks for the consent choice; any answer lets it go on.
  ASSERT_TRUE(WaitForObject("NoButton", 5));
  Frames(30);  // the dialog pops in
  if (mode() == Mode::Pointer) {
    // No: a second page says what that means and asks to agree.
    Click("NoButton");
    ASSERT_TRUE(WaitForObject("AgreeButton", 5));
    Frames(30);
    Click("AgreeButton");
  } else {
    Confirm();
  }
  ASSERT_TRUE(WaitForScene("TitleScene", 10));

  Press("PlayButton");
  ASSERT_TRUE(WaitForScene("LoadingScene", 2));
  ASSERT_TRUE(WaitForScene("WorldSelectScene", 5));
  Frames(10);
  Press("1");
  ASSERT_TRUE(WaitForScene("CardSetSelectScene", 5));
  EXPECT_EQ(LevelManager::boardName, "B1");
  Frames(10);
  Press("CardSetSVG");
  ASSERT_TRUE(WaitForScene("B1", 5));
  EXPECT_EQ(LevelManager::cardSetName, "CardSetSVG");

  // The solver plays the deal behind the loader; then play follows its line.
  ASSERT_TRUE(WaitUntil([&] { return GameEventManager::state == "GameStatePlaying"; }, 60));
  TripeaksGame* game = Board();
  ASSERT_NE(game, nullptr);
  std::vector<eng::Ref<TripeaksCard>> line = game->usedSolverCardsArray;
  ASSERT_GT(line.size(), 28u);
  Frames(10);
  for (size_t i = 1; i < line.size(); ++i) {
    TripeaksCard* card = line[i].get();
    ASSERT_NE(card, nullptr);
    if (mode() == Mode::Pointer) Click(card->gameObject()->name());
    else PlayByFocus(card);
    // The card's flight.
    Frames(70);
  }
  ASSERT_TRUE(WaitUntil([&] { return GameEventManager::state == "GameStateGameOverWin"; }, 10));

  ASSERT_TRUE(WaitForObject("ContinueButton", 20));
  Frames(30);
  const int best = LevelManager::GetBestScore(1);
  EXPECT_GT(best, 0);
  Press("ContinueButton");
  ASSERT_TRUE(WaitForScene("LoadingScene", 5));
  ASSERT_TRUE(WaitForScene("WorldSelectScene", 10));
  Frames(5);
  eng::GameObject* world1 = t->Find("1");
  ASSERT_NE(world1, nullptr);
  EXPECT_EQ(world1->FindChild("ScoreText")->GetComponent<eng::TextMesh>()->text, world_progress::ScoreText(best));
  EXPECT_EQ(world1->FindChild("WinningLosingRatioText")->GetComponent<eng::TextMesh>()->text, "1 play, 100% win");
}

INSTANTIATE_TEST_SUITE_P(ByEveryInput, ScreenFlow,
                         ::testing::Values(Mode::Pointer, Mode::Keyboard, Mode::Controller),
                         [](const auto& info) {
                           return std::string(info.param == Mode::Pointer    ? "Pointer"
                                              : info.param == Mode::Keyboard ? "Keyboard"
                                                                             : "Controller");
                         });

}  // namespace
