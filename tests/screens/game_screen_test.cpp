// The game screen on a real board: the back keys and the options dialog, the
// clock and the top bar, a win counted on the end-of-level dialog and recorded in
// the statistics, and the buttons of the dialogs and of the top bar.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "audio/sound_fx_manager.h"
#include "content/board/card_set_art.h"
#include "content/sounds/game_sounds.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/render/render_system.h"
#include "engine/render/renderers.h"
#include "engine/render/text_mesh.h"
#include "engine/view/display.h"
#include "game/board_fixture.h"
#include "progress/deal_store.h"
#include "progress/fps_counter.h"
#include "progress/level_manager.h"
#include "progress/result_history.h"
#include "screens/end_level_dialog_controller.h"
#include "screens/game_screen_controller.h"
#include "screens/loading_screen_controller.h"
#include "screens/lost_level_dialog_controller.h"
#include "screens/options_dialog_controller_with_undo.h"
#include "screens/top_bar.h"
#include "screens/tutorial_dialogs_controller.h"
#include "ui/counting_text.h"
#include "ui/generic_button.h"
#include "screens/generic_dialog_controller.h"
#include "ui/ggui_button.h"

namespace {

using eng::PlayerPrefs;

class GameScreenTest : public board_test::BoardTest {
 protected:
  screens::GameScreenController* screen() { return screens::GameScreenController::instance.get(); }
  screens::OptionsDialogControllerWithUndo* options() {
    return dynamic_cast<screens::OptionsDialogControllerWithUndo*>(screen()->optionsDialogController.get());
  }
  screens::EndLevelDialogController* endDialog() { return screen()->endLevelDialogController.get(); }
  std::string TimeText() { return screen()->topBar->timeTextMesh->text; }

  void Key(eng::Key k) {
    e->input().QueueKey(k, true);
    e.Step();
    e->input().QueueKey(k, false);
    e.Step();
  }
  // A click through the GUI camera on the active object of that name (a path
  // like "OptionsDialog/UndoButton" tells apart buttons of the same name), and
  // the frames a zooming button takes to report it.
  eng::GameObject* Object(const std::string& path) {
    const size_t slash = path.find('/');
    if (slash == std::string::npos) return e->Find(path);
    eng::GameObject* parent = e->Find(path.substr(0, slash));
    eng::GameObject* o = parent ? parent->FindChild(path.substr(slash + 1)) : nullptr;
    return o && o->activeInHierarchy() ? o : nullptr;
  }
  void ClickGui(const std::string& path) {
    eng::GameObject* o = Object(path);
    ASSERT_NE(o, nullptr) << path;
    eng::Camera* gui = e->Find("GUICamera")->GetComponent<eng::Camera>();
    const eng::Vec3 s = gui->WorldToScreenPoint(o->transform().position());
    e->input().QueueMouseMove({s.x, s.y});
    e->input().QueueMouseButton(0, true);
    e.Step();
    e->input().QueueMouseButton(0, false);
    e.Step(board_test::kFrame, 15);
  }
  // The one tableau card played onto the waste pile: a win worth 10 points with
  // 50 cards left in the stock.
  void WinSingleCard() {
    SetWasteRank(2);
    SetRank(tableau(0), 1);
    Click(tableau(0));
    StepSeconds(2.2);
    ASSERT_EQ(game::GameEventManager::state, game::GameEventManager::GameStateGameOverWin);
  }
  bool Shown(const char* path) { return Object(path) != nullptr; }
};

TEST(GameScreenWorld, TheWorldNumberComesFromTheScreenNameAfterItsFirstLetter) {
  struct Case {
    const char* name;
    int world;
  } cases[] = {{"B1", 1}, {"B40", 40}, {"B", 0}, {"", 0}, {"Bx", 0}, {"B1a", 0}, {"TestBoard", 0}};
  for (const Case& c : cases) EXPECT_EQ(screens::GameScreenController::WorldNumberOfScreen(c.name), c.world) << c.name;
}

TEST_F(GameScreenTest, TheFirstDealsTutorialWaitsForAnOptionsDialogOpenedWhileTheDealIsSolved) {
  content::board::RegisterBoardContent(*e.engine);
  e->RegisterScene("B2", [](eng::Engine& en) { content::board::BuildBoardScreen(en, board_test::SmallLayout()); });
  ASSERT_TRUE(e->LoadSceneNow("B2"));
  game()->solverBudgetSeconds = 0;  // a step a frame: the deal takes frames to solve
  auto tutorialUp = [&] {
    eng::GameObject* t = e->Find("TutorialDialog");
    return t && t->activeInHierarchy();
  };
  // The deal has begun; the solver goes on working under the paused clock.
  StepSeconds(0.3);
  ASSERT_NE(game::GameEventManager::state, game::GameEventManager::GameStatePlaying);
  Key(eng::Key::Escape);
  ASSERT_TRUE(options()->IsVisible());
  ASSERT_TRUE(StepUntilPlaying(kSolverFrameLimit));
  StepSeconds(1);
  EXPECT_FALSE(tutorialUp()) << "the tutorial opened over the options dialog";
  Key(eng::Key::Escape);
  StepSeconds(1);
  EXPECT_FALSE(options()->IsVisible());
  EXPECT_TRUE(tutorialUp());
}

// The pictures of the board's dialogs are painted when a dialog is first shown,
// not while the board loads: a closed dialog costs no memory for its panel and
// buttons, and of the table's colours only the one on the table is painted.
TEST_F(GameScreenTest, ADialogsPicturesArePaintedWhenItIsFirstShown) {
  LoadBoard(board_test::SmallLayout(), "B2");
  // What the window does with a frame: reads the pixels of every picture it draws.
  auto draw = [&] {
    for (const eng::RenderPass& pass : e->render().Build())
      for (const eng::DrawCommand& c : pass.commands)
        if (c.texture) c.texture->pixels();
  };
  auto panel = [&](const char* dialog) -> const eng::Texture* {
    eng::GameObject* d = e->FindIncludingInactive(dialog);
    eng::GameObject* p = d ? d->FindChild("Panel") : nullptr;
    auto* r = p ? p->GetComponent<eng::MeshRenderer>() : nullptr;
    return r && r->material() ? r->material()->mainTexture.get() : nullptr;
  };
  auto picture = [&](const char* parent, const char* name) -> const eng::Texture* {
    eng::GameObject* d = e->FindIncludingInactive(parent);
    eng::GameObject* b = d ? d->FindChild(name) : nullptr;
    auto* r = b ? b->GetComponent<eng::MeshRenderer>() : nullptr;
    return r && r->material() ? r->material()->mainTexture.get() : nullptr;
  };
  StepSeconds(1);
  draw();
  for (const char* d : {"OptionsDialog", "EndLevelDialog", "LostLevelDialog"}) {
    ASSERT_NE(panel(d), nullptr) << d;
    EXPECT_FALSE(panel(d)->painted()) << d;
  }
  const eng::Texture* quit = picture("OptionsDialog", "QuitButton");
  ASSERT_NE(quit, nullptr);
  EXPECT_FALSE(quit->painted());
  const eng::Texture* desk = picture("Table", "DeskBackground");
  ASSERT_NE(desk, nullptr);
  EXPECT_TRUE(desk->painted());
  for (const eng::TexturePtr& t : content::board::GetTableBackgrounds(*e.engine))
    EXPECT_EQ(t->painted(), t.get() == desk) << t->name();

  Key(eng::Key::Escape);
  ASSERT_TRUE(options()->IsVisible());
  StepSeconds(0.5);
  draw();
  EXPECT_TRUE(panel("OptionsDialog")->painted());
  EXPECT_TRUE(quit->painted());
  // Painted, the panel is a picture: its middle is opaque.
  const std::vector<uint8_t>& px = panel("OptionsDialog")->pixels();
  const int w = panel("OptionsDialog")->width(), h = panel("OptionsDialog")->height();
  EXPECT_EQ(px[(size_t(h / 2) * size_t(w) + size_t(w / 2)) * 4 + 3], 255);
  EXPECT_FALSE(panel("EndLevelDialog")->painted());
}

// "Click anywhere to close": the tutorial stops the game clock, so its first
// second is counted on the real clock; one click after it closes the tutorial.
class TutorialClickTest : public GameScreenTest, public ::testing::WithParamInterface<std::pair<double, bool>> {};

TEST_P(TutorialClickTest, OneClickClosesTheTutorialOnlyAfterItsFirstSecond) {
  const auto [secondsShown, closes] = GetParam();
  content::board::RegisterBoardContent(*e.engine);
  e->RegisterScene("B2", [](eng::Engine& en) { content::board::BuildBoardScreen(en, board_test::SmallLayout()); });
  ASSERT_TRUE(e->LoadSceneNow("B2"));
  ASSERT_TRUE(StepUntilPlaying(kSolverFrameLimit));
  e.Step();
  screens::TutorialDialogsController* tutorial = screen()->tutorialDialogsController.get();
  ASSERT_TRUE(tutorial && tutorial->IsVisible());
  ASSERT_EQ(eng::Time::timeScale(), 0);
  const float frozen = eng::Time::time();
  StepSeconds(secondsShown);
  EXPECT_EQ(eng::Time::time(), frozen);
  ClickGui("TutorialDialog");
  EXPECT_EQ(tutorial->mouseClickCount, 1);
  EXPECT_EQ(!tutorial->IsVisible(), closes) << secondsShown << " s";
  EXPECT_EQ(eng::Time::timeScale(), closes ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(SecondsShown, TutorialClickTest,
                         ::testing::Values(std::pair{0.5, false}, std::pair{1.2, true}),
                         [](const auto& info) { return info.param.second ? "AfterASecond" : "WithinTheFirstSecond"; });

TEST_F(GameScreenTest, EveryDealInitialisesAndStartsTheGameOnceWithTheStartSoundBeforeTheBoardDeals) {
  content::sounds::RegisterGameSounds(*e.engine);
  content::board::RegisterBoardContent(*e.engine);
  MarkTutorialSeen();
  e->RegisterScene("B2", [](eng::Engine& en) { content::board::BuildBoardScreen(en, board_test::SmallLayout()); });
  for (int deal = 1; deal <= 2; ++deal) {
    ASSERT_TRUE(e->LoadSceneNow("B2"));
    // After the load: leaving the last board took every subscription with it.
    std::vector<std::string> raised;
    game::GameEventManager::GameInitialize.Subscribe([&] { raised.push_back("initialize"); });
    game::GameEventManager::GameStart.Subscribe([&] { raised.push_back("start"); });
    e.Step();
    EXPECT_EQ(raised, (std::vector<std::string>{"initialize", "start"})) << "deal " << deal;
    // The board started after them and set up its deal.
    EXPECT_EQ(game::GameEventManager::state, game::GameEventManager::GameStateGenerating) << "deal " << deal;
    audio::SoundFxManager* sfx = audio::SoundFxManager::GetInstance();
    ASSERT_TRUE(sfx && sfx->startLevelSound);
    EXPECT_TRUE(sfx->IsPlaying(sfx->startLevelSound)) << "deal " << deal;
    EXPECT_EQ(TimeText(), "00:00");
    ASSERT_TRUE(StepUntilPlaying(kSolverFrameLimit));
    StepSeconds(2);
    EXPECT_EQ(raised.size(), 2u) << "deal " << deal;
  }
}

TEST_F(GameScreenTest, BackKeyPausesInTheOptionsAndASecondResumesWithTheClockWhereItStood) {
  LoadBoard(board_test::SmallLayout(), "B2");
  EXPECT_EQ(progress::LevelManager::worldNumber, 2);
  // The top bar shows the game clock since the deal began.
  auto expected = [&] { return screens::TopBar::TimeText(eng::Time::time() - game()->gameStartTimeInSeconds); };
  StepSeconds(2.1);
  EXPECT_EQ(TimeText(), expected());
  ASSERT_EQ(eng::Time::timeScale(), 1);

  Key(eng::Key::Escape);
  EXPECT_TRUE(options()->IsVisible());
  EXPECT_TRUE(screens::GenericDialogController::isDialogVisible);
  EXPECT_EQ(eng::Time::timeScale(), 0);
  const float frozen = eng::Time::time();
  const std::string shown = TimeText();
  StepSeconds(3);
  EXPECT_EQ(eng::Time::time(), frozen);
  EXPECT_EQ(TimeText(), shown);

  Key(eng::Key::Escape);
  EXPECT_FALSE(options()->IsVisible());
  EXPECT_FALSE(screens::GenericDialogController::isDialogVisible);
  EXPECT_EQ(eng::Time::timeScale(), 1);
  StepSeconds(1);
  EXPECT_NEAR(eng::Time::time() - frozen, 1.03, 0.02);
  EXPECT_EQ(TimeText(), expected());
}

TEST_F(GameScreenTest, AWinIsCountedWithTheBestScoreFromBeforeItThenSavedWithTheBonus) {
  PlayerPrefs::SetInt("world3", 300);
  LoadBoard(board_test::SingleCardLayout(), "B3");
  WinSingleCard();
  screens::EndLevelDialogController* dialog = endDialog();
  ASSERT_TRUE(dialog->IsVisible());
  EXPECT_FALSE(Shown("OptionsButton"));
  EXPECT_EQ(progress::LevelManager::GetNumberOfWins(3), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("world3", 0), 510);

  StepSeconds(0.1);
  EXPECT_EQ(dialog->bestScoreCountingText->textMesh->text, "300");
  EXPECT_EQ(dialog->CountingState()["scoreNote"], "BONUS SCORE");
  // Back and continue do nothing while it counts (the start of the game named
  // this board as the screen to come back to; that stays).
  const std::string next = screens::LoadingScreenController::nextSceneName;
  EXPECT_EQ(next, "B3");
  Key(eng::Key::Escape);
  EXPECT_FALSE(options()->IsVisible());
  dialog->HandleButtonClick(dialog->mContinueButton->GetComponent<ui::GenericButton>());
  EXPECT_EQ(screens::LoadingScreenController::nextSceneName, next);

  StepSeconds(2.6);  // the bonus has arrived; the total counts on from it
  EXPECT_EQ(dialog->countingStage, screens::EndLevelDialogController::COUNTING_FINAL_SCORE);
  EXPECT_EQ(dialog->CountingState()["scoreNote"], "TOTAL SCORE");
  EXPECT_GE(dialog->scoreCountingText->currentValue, 500);
  EXPECT_FALSE(Shown("ContinueButton"));

  StepSeconds(2.6);
  EXPECT_TRUE(dialog->isCountingDone);
  EXPECT_EQ(dialog->scoreCountingText->textMesh->text, "510");
  EXPECT_TRUE(Shown("ContinueButton"));
  EXPECT_TRUE(Shown("EndLevelDialog/RestartButton"));
  EXPECT_FALSE(Shown("EndLevelDialog/QuitButton"));
  ClickGui("EndLevelDialog/ContinueButton");
  EXPECT_EQ(screens::LoadingScreenController::nextSceneName, "WorldSelectScene");
  EXPECT_TRUE(screens::LoadingScreenController::shouldShowInterstitial);
}

TEST_F(GameScreenTest, CountingFromANoBonusWinRunsZeroToZeroThenZeroToTheScore) {
  LoadBoard(board_test::SingleCardLayout());
  screens::EndLevelDialogController* dialog = endDialog();
  dialog->Show(true, false);
  dialog->StartCounting(500, 0, 0);
  EXPECT_EQ(dialog->CountingState()["scoreNote"], "BONUS SCORE");
  StepSeconds(2.6);
  EXPECT_EQ(dialog->CountingState()["scoreNote"], "TOTAL SCORE");
  EXPECT_FALSE(dialog->isCountingDone);
  StepSeconds(2.6);
  EXPECT_TRUE(dialog->isCountingDone);
  EXPECT_EQ(dialog->scoreCountingText->textMesh->text, "500");
}

TEST_F(GameScreenTest, TheLostDialogRestartsTheSameBoardThroughTheLoadingScreen) {
  LoadBoard(board_test::SingleCardLayout(), "B5");
  SetRank(tableau(0), 7);
  SetWasteRank(7);
  for (auto& r : extra()->cards) SetRank(r.get(), 7);
  while (!extra()->cards.empty()) {
    Click(stockTop());
    StepSeconds(0.1);
  }
  StepSeconds(2.2);
  ASSERT_EQ(game::GameEventManager::state, game::GameEventManager::GameStateGameOverLost);
  EXPECT_TRUE(screen()->lostLevelDialogController->IsVisible());
  EXPECT_EQ(progress::LevelManager::GetNumberOfLoses(5), 1);
  Key(eng::Key::Escape);
  EXPECT_FALSE(options()->IsVisible());
  StepSeconds(0.6);
  ClickGui("LostLevelDialog/RestartButton");
  EXPECT_EQ(screens::LoadingScreenController::nextSceneName, "B5");
  EXPECT_TRUE(screens::LoadingScreenController::shouldShowInterstitial);
}

// "Leave this deal?" is asked only where the deal would be lost: a new deal or a
// replay gives it up (by the pause menu or the N key), and so does quitting a
// board of no world, where nothing is kept; quitting a kept deal loses nothing.
TEST_F(GameScreenTest, LeavingADealWithMovesAsksOnlyWhenTheDealWouldBeLost) {
  struct Case {
    const char* scene;
    const char* button;  // in the pause menu; none: the N key
    bool asks;
    const char* goesTo;
  } cases[] = {
      {"B2", "QuitButton", false, "TitleScene"}, {"B2", "RestartButton", true, "B2"},
      {"B2", "ReplayButton", true, "B2"},        {"B2", nullptr, true, "B2"},
      {"TestBoard", "QuitButton", true, "TitleScene"},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.scene) + " " + (c.button ? c.button : "N key");
    LoadBoard(board_test::SmallLayout(), c.scene);
    screens::LoadingScreenController::nextSceneName = "";
    Click(stockTop());
    StepSeconds(1);
    ASSERT_TRUE(game()->HasMoves()) << what;
    const int world = game()->World();
    EXPECT_EQ(game()->IsDealKept(), world > 0) << what;
    if (c.button) {
      Key(eng::Key::Escape);
      ASSERT_TRUE(options()->IsVisible()) << what;
      ClickGui(std::string("OptionsDialog/") + c.button);
    } else {
      Key(eng::Key::N);
    }
    EXPECT_EQ(Shown("LeaveDealDialog"), c.asks) << what;
    if (c.asks) {
      EXPECT_EQ(screens::LoadingScreenController::nextSceneName, "") << what << ": left before the answer";
      ClickGui("LeaveDealDialog/LeaveButton");
    }
    EXPECT_EQ(screens::LoadingScreenController::nextSceneName, c.goesTo) << what;
    // Quitting keeps the deal for its world; a new deal or a replay forgets it.
    if (world > 0) {
      EXPECT_EQ(progress::DealStore::IsStored(world), std::string(c.goesTo) == "TitleScene") << what;
    }
  }
}

// The store writes changes a moment after they are made; the end of a deal does
// not wait for that, so a crash or power cut right after it keeps the result.
class DealEndSaveTest : public GameScreenTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DealEndSaveTest, TheResultIsWrittenOnTheFrameItIsRecorded) {
  const bool win = GetParam();
  auto count = [&] {
    return win ? progress::LevelManager::GetNumberOfWins(4) : progress::LevelManager::GetNumberOfLoses(4);
  };
  LoadBoard(board_test::SingleCardLayout(), "B4");
  SetWasteRank(win ? 2 : 7);
  SetRank(tableau(0), win ? 1 : 7);
  for (auto& r : extra()->cards) SetRank(r.get(), 7);
  if (win) Click(tableau(0));
  for (int frame = 0; frame < 900 && count() == 0; ++frame) {
    if (!win && frame % 6 == 0 && !extra()->cards.empty()) Click(stockTop());
    else e.Step();
  }
  ASSERT_EQ(count(), 1);
  EXPECT_EQ(game::GameEventManager::state,
            win ? game::GameEventManager::GameStateGameOverWin : game::GameEventManager::GameStateGameOverLost);
  EXPECT_FALSE(e->prefs().dirty());
  // The result list got the deal in the same save, once, with the score the end
  // counted (a win's with its bonus) and the time it was played.
  const float played = eng::Time::time() - game()->gameStartTimeInSeconds;
  const int expectedScore = win ? progress::LevelManager::GetBestScore(4) : game()->score;
  StepSeconds(3);
  const auto list = progress::ResultHistory::Load();
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].world, 4);
  EXPECT_EQ(list[0].won, win);
  EXPECT_EQ(list[0].score, expectedScore);
  EXPECT_NEAR(list[0].seconds, played, 1.0);
}

INSTANTIATE_TEST_SUITE_P(WinAndLoss, DealEndSaveTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Win" : "Loss"; });

TEST_F(GameScreenTest, TheSoundSwitchSwapsItsButtonAndClosesTheDialog) {
  LoadBoard(board_test::SmallLayout());
  ClickGui("OptionsButton");
  ASSERT_TRUE(options()->IsVisible());
  EXPECT_TRUE(Shown("TurnOffSoundButton"));
  EXPECT_FALSE(Shown("TurnOnSoundButton"));
  ClickGui("TurnOffSoundButton");
  EXPECT_FALSE(options()->IsVisible());
  EXPECT_FALSE(audio::SoundFxManager::GetInstance()->IsOn());
  EXPECT_EQ(eng::Time::timeScale(), 1);
  ClickGui("OptionsButton");
  EXPECT_TRUE(Shown("TurnOnSoundButton"));
  EXPECT_FALSE(Shown("TurnOffSoundButton"));
}

TEST_F(GameScreenTest, OptionsUndoIsDisabledWithNothingToTakeBackAndTheBackgroundKeepsTheClockStopped) {
  LoadBoard(board_test::SmallLayout());
  ClickGui("OptionsButton");
  ui::GenericButton* undo = options()->mUndoButton.get();
  ASSERT_NE(undo, nullptr);
  EXPECT_FALSE(undo->IsEnabled());

  // The table colour changes under the open dialog; the deal's clock (and the
  // time in the top bar) stands still until the dialog is closed.
  const int background = progress::LevelManager::GetCurrentBacgrkoundTextureIndex();
  const float frozen = eng::Time::time();
  const std::string shown = TimeText();
  ClickGui("BackgroundButton");
  EXPECT_TRUE(options()->IsVisible());
  EXPECT_NE(progress::LevelManager::GetCurrentBacgrkoundTextureIndex(), background);
  EXPECT_EQ(eng::Time::timeScale(), 0);
  EXPECT_TRUE(screen()->IsPaused());
  StepSeconds(2);
  EXPECT_EQ(eng::Time::time(), frozen);
  EXPECT_EQ(TimeText(), shown);
  ClickGui("CloseButton");
  EXPECT_FALSE(options()->IsVisible());
  EXPECT_EQ(eng::Time::timeScale(), 1);

  Click(stockTop());
  StepSeconds(2.2);
  ASSERT_TRUE(game()->CanUndo());
  ClickGui("OptionsButton");
  EXPECT_TRUE(undo->IsEnabled());
  ClickGui("OptionsDialog/UndoButton");
  EXPECT_FALSE(options()->IsVisible());
  StepSeconds(2.2);
  EXPECT_FALSE(game()->CanUndo());
}

TEST_F(GameScreenTest, TopBarUndoTakesBackAMoveOnlyDuringPlay) {
  LoadBoard(board_test::SmallLayout());
  Click(stockTop());
  StepSeconds(2.2);
  ASSERT_EQ(game()->cardMovementArray.size(), 1u);
  game::GameEventManager::state = game::GameEventManager::GameStatePaused;
  ClickGui("TopBar/UndoButton");
  StepSeconds(2.2);
  EXPECT_EQ(game()->cardMovementArray.size(), 1u);
  game::GameEventManager::state = game::GameEventManager::GameStatePlaying;
  ClickGui("TopBar/UndoButton");
  StepSeconds(2.2);
  EXPECT_TRUE(game()->cardMovementArray.empty());
}

TEST_F(GameScreenTest, ThePauseKeysTextHasAButtonThatGoesOnByPointerTouchKeyAndController) {
  LoadBoard(board_test::SmallLayout());
  eng::GameObject* text = e->FindIncludingInactive("PausedText");
  ASSERT_NE(text, nullptr);
  ui::GGUIButton* button = text->GetComponent<ui::GGUIButton>();
  ASSERT_NE(button, nullptr);
  // The focused card could be played: the confirm key that presses the button
  // must not play it as well.
  game::TripeaksCard* focus = game()->cardInFocus.get();
  ASSERT_NE(focus, nullptr);
  SetRank(focus, 5);
  SetWasteRank(4);

  auto pointerAt = [&](bool touch) {
    const eng::Rect& r = button->position;
    const eng::Vec2 p{r.x + r.width / 2, float(e->display().height()) - (r.y + r.height / 2)};
    if (touch) {
      e->input().QueueTouch(0, p, eng::TouchPhase::Began);
      e.Step();
      e->input().QueueTouch(0, p, eng::TouchPhase::Ended);
    } else {
      e->input().QueueMouseMove(p);
      e->input().QueueMouseButton(0, true);
      e.Step();
      e->input().QueueMouseButton(0, false);
    }
    e.Step();
  };
  auto pad = [&] {
    e->input().QueuePadButton(eng::PadButton::A, true);
    e.Step();
    e->input().QueuePadButton(eng::PadButton::A, false);
    e.Step();
  };
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"mouse", [&] { pointerAt(false); }},
      {"Return", [&] { Key(eng::Key::Return); }},
      {"controller A", pad},
      {"touch", [&] { pointerAt(true); }},
  };
  for (const auto& [way, press] : ways) {
    Key(eng::Key::F1);
    ASSERT_TRUE(text->activeSelf()) << way;
    EXPECT_EQ(eng::Time::timeScale(), 0) << way;
    const eng::Rect& r = button->position;
    EXPECT_TRUE(r.width > 0 && r.x >= 0 && r.x + r.width <= float(e->display().width())) << way;
    press();
    EXPECT_FALSE(text->activeSelf()) << way;
    EXPECT_FALSE(screen()->IsPaused()) << way;
    EXPECT_EQ(eng::Time::timeScale(), 1) << way;
    EXPECT_TRUE(game()->cardMovementArray.empty()) << way;
  }

  // The options dialog over a paused deal: the pause text and its button go, so
  // nothing is drawn over the dialog.
  Key(eng::Key::F1);
  Key(eng::Key::Escape);
  EXPECT_TRUE(options()->IsVisible());
  EXPECT_FALSE(text->activeSelf());
  EXPECT_TRUE(e->gui().controls().empty());
}

TEST_F(GameScreenTest, TheFrameRateAverageLeavesOutTheFramesRunBehindTheLoader) {
  content::board::RegisterBoardContent(*e.engine);
  MarkTutorialSeen();
  e->RegisterScene("B1", [](eng::Engine& en) {
    content::board::BuildBoardScreen(en, content::board::LoadBoardLayoutOrDefault(en, "B1"));
  });
  ASSERT_TRUE(e->LoadSceneNow("B1"));
  // A step a frame, for many frames behind the loader.
  e->Find("tgame")->GetComponent<game::TripeaksGame>()->solverBudgetSeconds = 0;
  for (int i = 0; i < 60 && game::GameEventManager::state != game::GameEventManager::GameStateSolving; ++i) e.Step();
  // The solver's frames come back to back: a ten-thousandth of a second each.
  int solverFrames = 0;
  for (; game::GameEventManager::state == game::GameEventManager::GameStateSolving; ++solverFrames) e.Step(1e-4);
  ASSERT_GT(solverFrames, 28);
  StepSeconds(1);
  const float fps = e->Find("FPS")->GetComponent<progress::FpsCounter>()->AverageFps();
  EXPECT_NEAR(fps, 60, 1);
}

}  // namespace
