// The game state machine and its events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_fixture.h"
#include "audio/music_manager.h"
#include "game/game_event_manager.h"
#include "layout/util.h"
#include "progress/level_manager.h"

namespace {

// Drives the game state machine through its Trigger calls and by loading a board, then reads the
// outcome from the class-level state and from what subscribed handlers recorded. State and
// subscriptions belong to classes, not to an object, so they would leak from test to test; the
// fixture gives each of its tests a new engine to prevent that. The last test checks this reset
// itself, by ending one engine and starting a second.
class GameEventsTest : public ::testing::Test {
 protected:
  board_test::TestEngine e;  // a fresh engine resets the class-level state
};

TEST_F(GameEventsTest, GameOverHandlersAlreadySeeTheNewState) {
  std::vector<std::string> seen;
  // The handler copies the state at the moment it is called, so the list shows whether the state
  // was set before or after the subscribers ran.
  game::GameEventManager::GameOverWin.Subscribe([&] { seen.push_back(game::GameEventManager::state); });
  game::GameEventManager::GameOverLost.Subscribe([&] { seen.push_back(game::GameEventManager::state); });
  game::GameEventManager::TriggerGameOverWin();
  game::GameEventManager::TriggerGameOverLost();
  EXPECT_EQ(seen, (std::vector<std::string>{"GameStateGameOverWin", "GameStateGameOverLost"}));
}

TEST_F(GameEventsTest, RemovingAllDelegatesKeepsTheStateMachineGoing) {
  int calls = 0;
  game::GameEventManager::GameOverLost.Subscribe([&] { ++calls; });
  game::GameEventManager::GamePause.Subscribe([&] { ++calls; });
  game::GameEventManager::dialogIsVisible = true;
  // Must drop the subscribers and the dialog flag, yet leave the triggers able to change the
  // state.
  game::GameEventManager::RemoveAllDelegates();
  game::GameEventManager::TriggerGameOverLost();
  // Comes after the loss on purpose: a pause has no state of its own, so the state checked below
  // is still the lost one.
  game::GameEventManager::TriggerGamePause();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(game::GameEventManager::state, game::GameEventManager::GameStateGameOverLost);
  EXPECT_FALSE(game::GameEventManager::dialogIsVisible);
}

TEST_F(GameEventsTest, PauseAndUnpauseLeaveTheStateAndStartRecordsTheTime) {
  // Any state other than the starting one would do; it shows that pause and unpause do not write
  // the state.
  game::GameEventManager::state = game::GameEventManager::GameStateSolving;
  std::vector<std::string> order;
  game::GameEventManager::GamePause.Subscribe([&] { order.push_back("pause"); });
  game::GameEventManager::GameUnpause.Subscribe([&] { order.push_back("unpause"); });
  // Adds the state seen inside the handler, so the expected entry proves that Playing was set
  // before the call.
  game::GameEventManager::GameStart.Subscribe([&] { order.push_back("start " + game::GameEventManager::state); });
  game::GameEventManager::TriggerGamePause();
  game::GameEventManager::TriggerGameUnpause();
  EXPECT_EQ(game::GameEventManager::state, game::GameEventManager::GameStateSolving);
  // Two steps of 0.25 s put the engine clock at 0.5 s, the start time expected below.
  e.Step(0.25, 2);
  game::GameEventManager::TriggerGameStart();
  EXPECT_EQ(order, (std::vector<std::string>{"pause", "unpause", "start GameStatePlaying"}));
  EXPECT_FLOAT_EQ(game::GameEventManager::timeWhenGameActionStarted, 0.5f);
}

TEST_F(GameEventsTest, ANewBoardStartsFromGeneratingAfterAWonDeal) {
  // Leaves the won state behind, so the Generating seen later must have been set by the new board.
  game::GameEventManager::TriggerGameOverWin();
  content::board::RegisterBoardContent(*e.engine);
  e->RegisterScene("TestBoard",
                   [](eng::Engine& en) { content::board::BuildBoardScreen(en, board_test::SingleCardLayout()); });
  ASSERT_TRUE(e->LoadSceneNow("TestBoard"));
  e.Step();
  EXPECT_EQ(game::GameEventManager::state, game::GameEventManager::GameStateGenerating);
  // A quarter of a second takes the board past its wait and into the deal, which moves the state
  // to Solving.
  e.Step(0.25);
  EXPECT_EQ(game::GameEventManager::state, game::GameEventManager::GameStateSolving);
  e.Step(board_test::kFrame, 10);  // one card to play: a few solver steps
  EXPECT_EQ(game::GameEventManager::state, game::GameEventManager::GameStatePlaying);
}

// The class-level state set during one engine's life is gone when it ends, so a
// second engine in the same process (the next test, a restart) starts afresh.
TEST(ClassState, AnEngineLeavesTheGamesClassStateAsAFreshProcessHasIt) {
  // Declared outside the block so that the captured reference stays valid after the first engine
  // has gone.
  int stale = 0;
  {
    board_test::TestEngine first;
    // Each value set from here on differs from the one expected after the block, so a missed reset
    // shows up.
    game::GameEventManager::state = game::GameEventManager::GameStatePlaying;
    game::GameEventManager::GameStart.Subscribe([&] { ++stale; });
    progress::LevelManager::worldNumber = 3;
    progress::LevelManager::boardName = "B3";
    layout::Util::isTouchDetected = true;
    audio::MusicManager::mIsOn = false;
  }
  EXPECT_EQ(game::GameEventManager::state, game::GameEventManager::GameStateGenerating);
  EXPECT_EQ(progress::LevelManager::worldNumber, -1);
  EXPECT_EQ(progress::LevelManager::boardName, "");
  EXPECT_FALSE(layout::Util::isTouchDetected);
  EXPECT_TRUE(audio::MusicManager::mIsOn);
  board_test::TestEngine second;
  // If the first engine's subscription had survived, this call would raise the counter.
  game::GameEventManager::TriggerGameStart();
  EXPECT_EQ(stale, 0);
}

}  // namespace
