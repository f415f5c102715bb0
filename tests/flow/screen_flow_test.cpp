// The whole game from start-up, as a player goes through it: the first screen
// (answering the consent question), the title, Play, world 1, a card set, the
// first board won move by move along the solver's line, Continue, and back on the
// world selection with the new best score and "1 play, 100% win". Once by pointer,
// once by keyboard only and once by controller buttons and stick only; the keys
// and the controller also go through the pause menu of the fresh deal. Input goes
// into the engine's input queue, so it takes the same path as a device's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/flow_driver.h"
#include "game/game_event_manager.h"
#include "progress/level_manager.h"
#include "screens/world_progress.h"

namespace {

using flow::Mode;

class ScreenFlow : public ::testing::TestWithParam<Mode>, public flow::Driver {
 protected:
  void SetUp() override {
    input = GetParam();
    t->LoadSceneNow(content::FirstScene(*t));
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
  EXPECT_EQ(progress::LevelManager::boardName, "B1");
  Frames(10);
  Press("CardSetSVG");
  ASSERT_TRUE(WaitForScene("B1", 5));
  EXPECT_EQ(progress::LevelManager::cardSetName, "CardSetSVG");

  // The solver plays the deal behind the loader; then play follows its line.
  ASSERT_TRUE(WaitUntil([&] { return game::GameEventManager::state == "GameStatePlaying"; }, 60));
  game::TripeaksGame* game = Board();
  ASSERT_NE(game, nullptr);
  // A first game opens with the tutorial over the board: closed as a player would.
  Frames(10);
  if (eng::GameObject* tutorial = t->Find("TutorialDialog")) {
    if (mode() == Mode::Pointer) {
      eng::GameObject* close = tutorial->FindChild("CloseButton");
      ASSERT_NE(close, nullptr);
      eng::Vec2 p;
      ASSERT_TRUE(ScreenPoint(close, p));
      t->input().QueueMouseMove(p);
      t->input().QueueMouseButton(0, true);
      Frames(1);
      t->input().QueueMouseButton(0, false);
      Frames(1);
    } else {
      Back();
    }
    ASSERT_TRUE(WaitUntil([&] { return !tutorial->activeInHierarchy(); }, 3)) << "the tutorial stays up";
  }
  if (mode() != Mode::Pointer) {
    // The pause menu of a fresh deal, where nothing can be undone yet: its lower
    // buttons are reached past the disabled undo, and it closes again.
    Frames(10);
    Pause();
    eng::GameObject* options = t->Find("OptionsDialog");
    ASSERT_TRUE(WaitUntil([&] { return options->activeInHierarchy(); }, 2)) << "no pause menu";
    Frames(5);
    EXPECT_FALSE(options->FindChild("UndoButton")->GetComponent<ui::GenericButton>()->IsEnabled());
    ASSERT_NO_FATAL_FAILURE(FocusOn("RestartButton"));
    ASSERT_NO_FATAL_FAILURE(FocusOn("QuitButton"));
    ASSERT_NO_FATAL_FAILURE(FocusAndConfirm("CloseButton"));
    ASSERT_TRUE(WaitUntil([&] { return !options->activeInHierarchy(); }, 2)) << "the pause menu stays up";
  }
  std::vector<eng::Ref<game::TripeaksCard>> line = game->usedSolverCardsArray;
  ASSERT_GT(line.size(), 28u);
  Frames(10);
  for (size_t i = 1; i < line.size(); ++i) {
    game::TripeaksCard* card = line[i].get();
    ASSERT_NE(card, nullptr);
    if (mode() == Mode::Pointer) Click(card->gameObject()->name());
    else PlayByFocus(card);
    // The card's flight.
    Frames(70);
  }
  ASSERT_TRUE(WaitUntil([&] { return game::GameEventManager::state == "GameStateGameOverWin"; }, 10));

  ASSERT_TRUE(WaitForObject("ContinueButton", 20));
  Frames(30);
  const int best = progress::LevelManager::GetBestScore(1);
  EXPECT_GT(best, 0);
  Press("ContinueButton");
  ASSERT_TRUE(WaitForScene("LoadingScene", 5));
  ASSERT_TRUE(WaitForScene("WorldSelectScene", 10));
  Frames(5);
  eng::GameObject* world1 = t->Find("1");
  ASSERT_NE(world1, nullptr);
  EXPECT_EQ(world1->FindChild("ScoreText")->GetComponent<eng::TextMesh>()->text,
            screens::world_progress::ScoreText(best));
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
