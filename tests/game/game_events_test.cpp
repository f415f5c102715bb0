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

class GameEventsTest : public ::testing::Test {
 protected:
  board_test::TestEngine e;  // a fresh engine resets the class-level state
};

TEST_F(GameEventsTest, GameOverHandlersAlreadySeeTheNewState) {
  std::vector<std::string> seen;
  GameEventManager::GameOverWin.Subscribe([&] { seen.push_back(GameEventManager::state); });
  GameEventManager::GameOverLost.Subscribe([&] { seen.push_back(GameEventManager::state); });
  GameEventManager::TriggerGameOverWin();
  GameEventManager::TriggerGameOverLost();
  EXPECT_EQ(seen, (std::vector<std::string>{"GameStateGameOverWin", "GameStateGameOverLost"}));
}

TEST_F(GameEventsTest, RemovingAllDelegatesKeepsTheStateMachineGoing) {
  int calls = 0;
  GameEventManager::GameOverLost.Subscribe([&] { ++calls; });
  GameEventManager::GamePause.Subscribe([&] { ++calls; });
  GameEventManager::dialogIsVisible = true;
  GameEventManager::RemoveAllDelegates();
  GameEventManager::TriggerGameOverLost();
  GameEventManager::TriggerGamePause();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(GameEventManager::state, GameEventManager::GameStateGameOverLost);
  EXPECT_FALSE(GameEventManager::dialogIsVisible);
}

TEST_F(GameEventsTest, PauseAndUnpauseLeaveTheStateAndStartRecordsTheTime) {
  GameEventManager::state = GameEventManager::GameStateSolving;
  std::vector<std::string> order;
  GameEventManager::GamePause.Subscribe([&] { order.push_back("pause"); });
  GameEventManager::GameUnpause.Subscribe([&] { order.push_back("unpause"); });
  GameEventManager::GameStart.Subscribe([&] { order.push_back("start " + GameEventManager::state); });
  GameEventManager::TriggerGamePause();
  GameEventManager::TriggerGameUnpause();
  EXPECT_EQ(GameEventManager::state, GameEventManager::GameStateSolving);
  e.Step(0.25, 2);
  GameEventManager::TriggerGameStart();
  EXPECT_EQ(order, (std::vector<std::string>{"pause", "unpause", "start GameStatePlaying"}));
  EXPECT_FLOAT_EQ(GameEventManager::timeWhenGameActionStarted, 0.5f);
}

TEST_F(GameEventsTest, ANewBoardStartsFromGeneratingAfterAWonDeal) {
  GameEventManager::TriggerGameOverWin();
  RegisterBoardContent(*e.engine);
  e->RegisterScene("TestBoard", [](eng::Engine& en) { board::BuildBoardScreen(en, board_test::SingleCardLayout()); });
  ASSERT_TRUE(e->LoadSceneNow("TestBoard"));
  e.Step();
  EXPECT_EQ(GameEventManager::state, GameEventManager::GameStateGenerating);
  e.Step(0.25);
  EXPECT_EQ(GameEventManager::state, GameEventManager::GameStateSolving);
  e.Step(board_test::kFrame, 10);  // one card to play: a few solver steps
  EXPECT_EQ(GameEventManager::state, GameEventManager::GameStatePlaying);
}

// The class-level state set during one engine's life is gone when it ends, so a
// second engine in the same process (the next test, a restart) starts afresh.
TEST(ClassState, AnEngineLeavesTheGamesClassStateAsAFreshProcessHasIt) {
  int stale = 0;
  {
    board_test::TestEngine first;
    GameEventManager::state = GameEventManager::GameStatePlaying;
    GameEventManager::GameStart.Subscribe([&] { ++stale; });
    LevelManager::worldNumber = 3;
    LevelManager::boardName = "B3";
    Util::isTouchDetected = true;
    MusicManager::mIsOn = false;
  }
  EXPECT_EQ(GameEventManager::state, GameEventManager::GameStateGenerating);
  EXPECT_EQ(LevelManager::worldNumber, -1);
  EXPECT_EQ(LevelManager::boardName, "");
  EXPECT_FALSE(Util::isTouchDetected);
  EXPECT_TRUE(MusicManager::mIsOn);
  board_test::TestEngine second;
  GameEventManager::TriggerGameStart();
  EXPECT_EQ(stale, 0);
}

}  // namespace
