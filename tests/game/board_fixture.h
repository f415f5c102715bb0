#pragma once
// A headless board: the engine with a manual clock, the board content registered,
// a board screen built from a small layout, and helpers that click cards through
// the pointer path (camera ray, card collider) and step exact seconds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/board/board_content.h"
#include "content/board/board_layout.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/view/camera.h"
#include "game/game_event_manager.h"
#include "game/tripeaks_card.h"
#include "game/tripeaks_extra.h"
#include "game/tripeaks_game.h"
#include "game/tripeaks_spare.h"
#include "engine/prefs/prefs.h"
#include "screens/game_screen_controller.h"
#include "support/test_engine.h"

namespace board_test {

constexpr double kFrame = 1.0 / 60.0;

using TestEngine = testing_support::TestEngine;

// The classic layout's geometry in miniature: one card covered by two, and one
// more free card off to the side.
inline content::board::BoardLayout SmallLayout() {
  content::board::BoardLayout l;
  l.source = "test";
  const float w = content::board::kCardWidth, dy = content::board::kCardHeight / 2;
  l.cards = {{0, dy, 1, 0}, {-w / 2, 0, 2, 0}, {w / 2, 0, 2, 0}, {4 * w, 0, 1, 0}};
  l.stock = {-2, -5};
  l.waste = {2, -5};
  return l;
}

inline content::board::BoardLayout SingleCardLayout() {
  content::board::BoardLayout l;
  l.source = "test";
  l.cards = {{0, 0, 1, 0}};
  l.stock = {-2, -5};
  l.waste = {2, -5};
  return l;
}

// One step of a scripted sequence of moves, as a player makes them.
struct Step {
  enum Kind { PlayCard, DrawCard, UndoMove, WaitFor } kind;
  int card = 0;         // PlayCard: the tableau card, in the layout's order
  double seconds = 0;   // WaitFor
};
inline Step Play(int card) { return {Step::PlayCard, card, 0}; }
inline Step Draw() { return {Step::DrawCard, 0, 0}; }
inline Step Undo() { return {Step::UndoMove, 0, 0}; }
inline Step Wait(double seconds) { return {Step::WaitFor, 0, seconds}; }

class BoardTest : public ::testing::Test {
 protected:
  TestEngine e;

  // A player who has seen the tutorial, so that nothing covers the board.
  static void MarkTutorialSeen() { eng::PlayerPrefs::SetInt(screens::GameScreenController::kTutorialSeenKey, 1); }

  void LoadBoard(const content::board::BoardLayout& layout, const std::string& sceneName = "TestBoard") {
    content::board::RegisterBoardContent(*e.engine);
    MarkTutorialSeen();
    e->RegisterScene(sceneName, [layout](eng::Engine& en) { content::board::BuildBoardScreen(en, layout); });
    ASSERT_TRUE(e->LoadSceneNow(sceneName));
    // The deal comes 0.2 seconds after the board starts; the stock then fans out.
    StepSeconds(0.8);
    ASSERT_TRUE(StepUntilPlaying(kSolverFrameLimit)) << "the solver never finished";
    // After the solver, play begins with the first waste card turning face up.
    if (!game::TripeaksGame::IsRandomDealSelected()) {
      const double since = eng::Time::time() - game()->gameStartTimeInSeconds;
      if (since < game::TripeaksCard::kTurnSeconds + 0.1) StepSeconds(game::TripeaksCard::kTurnSeconds + 0.1 - since);
    }
    ASSERT_EQ(game::GameEventManager::state, game::GameEventManager::GameStatePlaying);
  }

  // Frames, one solver step each, until play begins; false when it does not
  // within the limit.
  static constexpr int kSolverFrameLimit = 200000;
  bool StepUntilPlaying(int frameLimit) {
    for (int i = 0; i < frameLimit && game::GameEventManager::state != game::GameEventManager::GameStatePlaying; ++i)
      e.Step();
    return game::GameEventManager::state == game::GameEventManager::GameStatePlaying;
  }

  void StepSeconds(double seconds) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5);
    e.Step(kFrame, frames > 0 ? frames : 1);
  }

  game::TripeaksGame* game() { return e->Find("tgame")->GetComponent<game::TripeaksGame>(); }
  game::TripeaksSpare* spare() { return e->Find("tspare")->GetComponent<game::TripeaksSpare>(); }
  game::TripeaksExtra* extra() { return e->Find("textra")->GetComponent<game::TripeaksExtra>(); }
  // Tableau card k in the layout's order.
  game::TripeaksCard* tableau(size_t k) { return game()->cards.at(k).get(); }
  game::TripeaksCard* wasteTop() { return spare()->GetTopCard(); }
  game::TripeaksCard* stockTop() { return extra()->GetTopMostCard(); }

  // Gives a card a rank (in hearts or spades, so the 52 stay tellable apart).
  static void SetRank(game::TripeaksCard* c, int rank) { c->SetCardValue(rank == 13 ? 13 : rank + 13); }
  void SetWasteRank(int rank) { SetRank(wasteTop(), rank); }

  // A real click: the pointer moves over the card, presses on one frame and
  // releases on the next, and the engine routes it through the camera's ray.
  void Click(game::TripeaksCard* c) { ClickAt(c->transform().position()); }
  void ClickAt(eng::Vec3 world) {
    eng::Camera* cam = eng::Camera::main();
    ASSERT_NE(cam, nullptr);
    const eng::Vec3 s = cam->WorldToScreenPoint(world);
    eng::Input& in = e->input();
    in.QueueMouseMove({s.x, s.y});
    in.QueueMouseButton(0, true);
    e.Step();
    in.QueueMouseButton(0, false);
    e.Step();
  }

  // Clicks take two frames each and an undo (the undo button) one, so steps that
  // follow each other without a wait overlap as a quick player's do.
  void Run(const std::vector<Step>& steps) {
    for (const Step& s : steps) {
      switch (s.kind) {
        case Step::PlayCard: Click(tableau(size_t(s.card))); break;
        case Step::DrawCard:
          if (game::TripeaksCard* top = stockTop())
            Click(top);
          else
            ADD_FAILURE() << "a draw from an empty stock";
          break;
        case Step::UndoMove:
          game()->DoUndo();
          e.Step();
          break;
        case Step::WaitFor: StepSeconds(s.seconds); break;
      }
    }
  }

  // Plays a free tableau card of rank next to the waste card's and waits for it
  // to land.
  void PlayAndLand(game::TripeaksCard* c) {
    Click(c);
    StepSeconds(2.2);
  }
};

}  // namespace board_test
