// Every menu screen and every dialog, played by arrow keys alone: from each button
// that can hold the focus, every usable button of that screen or dialog can be
// reached. The moves are the game's own: the test puts the focus on a button,
// presses one arrow and reads where the focus went.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "consent/gdpr_dialog_controller.h"
#include "layout/util.h"
#include "flow/flow_driver.h"
#include "game/game_event_manager.h"
#include "screens/game_screen_controller.h"
#include "ui/button_handler.h"
#include "screens/generic_dialog_controller.h"
#include "ui/swiping_plane.h"

namespace {

using flow::Driver;

// Where the focus is: a page of a paging screen (0 elsewhere) and the button on
// it that has the focus (none when the page itself has it).
using Place = std::pair<int, ui::GenericButton*>;

bool Usable(const ui::GenericButton* b) { return b && b->gameObject()->activeInHierarchy() && b->IsEnabled(); }

std::string Name(const Place& p) {
  return p.second ? p.second->gameObject()->name() : "page " + std::to_string(p.first + 1);
}

class FocusReach : public ::testing::Test, public Driver {
 protected:
  FocusReach() { input = flow::Mode::Keyboard; }
  void Open(const std::string& scene) {
    ASSERT_TRUE(t->LoadSceneNow(scene));
    Frames(3);
  }
  // The arrow keys, or a controller's d-pad, which moves as they do.
  bool byDpad = false;
  void Arrow(Dir d) {
    if (byDpad) {
      const eng::PadButton pads[] = {eng::PadButton::DpadUp, eng::PadButton::DpadDown, eng::PadButton::DpadLeft,
                                     eng::PadButton::DpadRight};
      t->input().QueuePadButton(pads[d], true);
      Frames(1);
      t->input().QueuePadButton(pads[d], false);
      Frames(1);
      return;
    }
    const eng::Key keys[] = {eng::Key::UpArrow, eng::Key::DownArrow, eng::Key::LeftArrow, eng::Key::RightArrow};
    t->input().QueueKey(keys[d], true);
    Frames(1);
    t->input().QueueKey(keys[d], false);
    Frames(1);
  }

  // From every start, every goal is reached through the moves that `move` reports.
  void ExpectReachable(const std::string& what, const std::vector<Place>& starts,
                       const std::vector<ui::GenericButton*>& goals, const std::function<Place(Place, Dir)>& move) {
    ASSERT_FALSE(goals.empty()) << what;
    std::map<Place, std::vector<Place>> edges;
    for (const Place& start : starts) {
      std::set<Place> seen{start};
      std::vector<Place> todo{start};
      while (!todo.empty()) {
        Place at = todo.back();
        todo.pop_back();
        if (!edges.count(at))
          for (Dir d : {Up, Down, Left, Right}) edges[at].push_back(move(at, d));
        for (const Place& to : edges[at])
          if (seen.insert(to).second) todo.push_back(to);
      }
      for (ui::GenericButton* goal : goals) {
        bool reached = false;
        for (const Place& p : seen) reached = reached || p.second == goal;
        EXPECT_TRUE(reached) << what << ": from " << Name(start) << " the arrows never reach "
                             << goal->gameObject()->name();
      }
    }
  }

  // A focus controller's screen or dialog: its own buttons (those it collected and
  // those that report to its handler) are the starts and the goals.
  void ExpectReachableIn(const std::string& what, eng::GameObject* owner) {
    ASSERT_NE(owner, nullptr) << what;
    auto* focus = owner->GetComponent<ui::ButtonController>();
    ASSERT_NE(focus, nullptr) << what;
    const ui::IButtonHandler* handler = owner->GetComponent<ui::IButtonHandler>();
    std::vector<ui::GenericButton*> own;
    auto add = [&](ui::GenericButton* b) {
      if (Usable(b) && std::find(own.begin(), own.end(), b) == own.end()) own.push_back(b);
    };
    for (auto& b : focus->listOfButtons) add(b.get());
    for (ui::GenericButton* b : t->FindObjectsOfType<ui::GenericButton>())
      if (handler && b->mButtonHandler.get() == handler) add(b);
    std::vector<Place> starts;
    for (ui::GenericButton* b : own) starts.push_back({0, b});
    ExpectReachable(what, starts, own, [&](Place from, Dir d) {
      focus->activeButton = from.second;
      focus->previousXAxisValue = focus->previousYAxisValue = 0;
      Arrow(d);
      return Place{0, focus->activeButton.get()};
    });
  }

  // Every screen and dialog, from each of its buttons, by arrows alone (the keys
  // or the d-pad, as byDpad says).
  void ReachEveryButton() {
    for (const char* scene : {"TitleScene", "WorldSelectScene", "LevelSelectScene", "CardSetSelectScene",
                              "WinGameScene", "Widgets", "StatisticsScene"}) {
      Open(scene);
      ExpectReachableIn(scene, t->Find("ScreenController"));
    }

    // The widgets screen's dialog.
    Open("Widgets");
    ASSERT_NO_FATAL_FAILURE(FocusAndConfirm("OpenDialogButton"));
    Frames(30);
    ExpectReachableIn("Widgets dialog", t->Find("WidgetsDialog"));

    // The help screen pages with left and right; up and down go round the page, its
    // buttons and the back button.
    Open("HelpScene");
    auto* plane = t->Find("HelpScrollingPlane")->GetComponent<ui::SwipingPlane>();
    const int pages = int(plane->pageContainerArrayList.size());
    std::vector<ui::GenericButton*> helpButtons;
    for (const char* name : {"BackButton", "PrivacyPolicyButton", "GDPRButton"})
      helpButtons.push_back(t->Find(name)->GetComponent<ui::GenericButton>());
    ExpectReachable("HelpScene", {{0, helpButtons[0]}, {pages - 1, helpButtons[1]}, {pages - 1, helpButtons[2]}},
                    helpButtons, [&](Place from, Dir d) {
                      plane->FocusToPageNumber(from.first + 1, 0, false);
                      plane->isPageNavActive = from.second == plane->backButton.get();
                      plane->focusedPageButton = plane->isPageNavActive ? nullptr : from.second;
                      plane->previousXAxisValue = plane->previousYAxisValue = 0;
                      Arrow(d);
                      return Place{plane->currentPageIndex, plane->FocusedButton()};
                    });

    // The consent dialog's two pages, over the title screen.
    Open("TitleScene");
    consent::GDPRDialogController::CreateInstance(true);
    ASSERT_TRUE(WaitUntil([] { return consent::GDPRDialogController::isVisible; }, 5));
    Frames(30);
    eng::GameObject* gdpr = consent::GDPRDialogController::instance->gameObject();
    ExpectReachableIn("consent dialog, question", gdpr);
    consent::GDPRDialogController::instance->OnGDPRNo();
    Frames(30);
    ExpectReachableIn("consent dialog, explanation", gdpr);

    // The board's dialogs, on a fresh deal: nothing to take back, so the pause
    // menu's undo is disabled.
    Open("B1");
    ASSERT_TRUE(WaitUntil([&] { return game::GameEventManager::state == "GameStatePlaying"; }, 60));
    Frames(10);
    if (eng::GameObject* tutorial = t->Find("TutorialDialog")) {
      ExpectReachableIn("tutorial", tutorial);
      t->input().QueueKey(eng::Key::Escape, true);
      Frames(1);
      t->input().QueueKey(eng::Key::Escape, false);
      Frames(10);
    }
    t->input().QueueKey(eng::Key::Escape, true);
    Frames(1);
    t->input().QueueKey(eng::Key::Escape, false);
    Frames(10);
    eng::GameObject* options = t->Find("OptionsDialog");
    ASSERT_TRUE(options && options->activeInHierarchy()) << "Escape opens the pause menu";
    ASSERT_FALSE(options->FindChild("UndoButton")->GetComponent<ui::GenericButton>()->IsEnabled());
    ExpectReachableIn("pause menu", options);
    screens::GenericDialogController::ClearVisibleDialogs();
    options->SetActive(false);

    screens::GameScreenController* board = screens::GameScreenController::instance.get();
    ASSERT_NE(board, nullptr);
    board->ShowGameLostScreen();
    Frames(30);
    ExpectReachableIn("lost deal", t->Find("LostLevelDialog"));
    screens::GenericDialogController::ClearVisibleDialogs();
    t->Find("LostLevelDialog")->SetActive(false);
    board->ShowGameWinScreen();
    // Its buttons come once the score has been counted.
    ASSERT_TRUE(WaitUntil([&] { return t->Find("ContinueButton") && t->Find("ContinueButton")->activeInHierarchy(); }, 20));
    Frames(30);
    ExpectReachableIn("won deal", t->Find("EndLevelDialog"));
  }
};

TEST_F(FocusReach, EveryButtonOfEveryMenuScreenAndDialogByArrowsAlone) { ReachEveryButton(); }

// The d-pad moves the focus as the arrow keys do, on the menu screens as on the board.
TEST_F(FocusReach, EveryButtonOfEveryMenuScreenAndDialogByTheDpadAlone) {
  byDpad = true;
  ReachEveryButton();
}

TEST_F(FocusReach, AfterAClickEveryScreenAndTheConsentDialogGoBackToKeysAndShowTheRing) {
  struct Case {
    const char* scene;
    bool consent;  // the consent dialog over the screen
    const char* input;
  } cases[] = {
      {"TitleScene", false, "DownArrow"},      {"WorldSelectScene", false, "RightArrow"},
      {"CardSetSelectScene", false, "Tab"},    {"LevelSelectScene", false, "stick"},
      {"CardSetSelectScene", false, "UpArrow"},{"TitleScene", true, "LeftArrow"},
      {"TitleScene", true, "stick"},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.scene) + (c.consent ? " + consent" : "") + " by " + c.input;
    Open(c.scene);
    eng::GameObject* owner = t->Find("ScreenController");
    if (c.consent) {
      consent::GDPRDialogController::CreateInstance(true);
      ASSERT_TRUE(WaitUntil([] { return consent::GDPRDialogController::isVisible; }, 5)) << what;
      Frames(30);
      owner = consent::GDPRDialogController::instance->gameObject();
    }
    auto* focus = owner->GetComponent<ui::ButtonController>();
    ui::GenericButton* focused = focus->activeButton.get();
    ASSERT_NE(focused, nullptr) << what;
    // What every pointer click on a button leaves behind.
    layout::Util::SetTouchDetected(true);
    Frames(40);  // a world's ring fades out in a second
    EXPECT_FALSE(focused->IsHighlighted()) << what << ": touch mode shows no focus";
    if (std::string(c.input) == "stick") {
      t->input().QueueAxis("Vertical", -1);
      Frames(1);
      t->input().QueueAxis("Vertical", 0);
      Frames(1);
    } else {
      const eng::Key key = std::string(c.input) == "Tab"          ? eng::Key::Tab
                           : std::string(c.input) == "UpArrow"    ? eng::Key::UpArrow
                           : std::string(c.input) == "DownArrow"  ? eng::Key::DownArrow
                           : std::string(c.input) == "LeftArrow"  ? eng::Key::LeftArrow
                                                                  : eng::Key::RightArrow;
      t->input().QueueKey(key, true);
      Frames(1);
      t->input().QueueKey(key, false);
      Frames(1);
    }
    EXPECT_FALSE(layout::Util::isTouchDetected) << what;
    // The first key shows where the focus is; the next one moves it.
    EXPECT_EQ(focus->activeButton.get(), focused) << what;
    EXPECT_TRUE(focused->IsHighlighted()) << what << ": the ring did not come back";
    Frames(10);
    for (Dir d : {Down, Right, Up, Left}) {
      Arrow(d);
      if (focus->activeButton.get() != focused) break;
    }
    EXPECT_TRUE(focus->activeButton && focus->activeButton->IsHighlighted()) << what;
    EXPECT_NE(focus->activeButton.get(), focused) << what << ": the arrows stay dead";
    if (c.consent) consent::GDPRDialogController::StaticInitiateSelfDestruct();
    Frames(2);
  }
}

TEST_F(FocusReach, TheHelpScreensPrivacyButtonsWorkByKeysAndTheConsentDialogTakesTheKeys) {
  Open("HelpScene");
  auto* plane = t->Find("HelpScrollingPlane")->GetComponent<ui::SwipingPlane>();
  const int last = int(plane->pageContainerArrayList.size()) - 1;
  for (int i = 0; i < last; ++i) Arrow(Right);
  Frames(40);
  ASSERT_EQ(plane->currentPageIndex, last);
  auto* privacy = t->Find("PrivacyPolicyButton")->GetComponent<ui::GenericButton>();
  auto* adChoices = t->Find("GDPRButton")->GetComponent<ui::GenericButton>();
  Arrow(Down);
  EXPECT_EQ(plane->FocusedButton(), privacy);
  EXPECT_TRUE(privacy->IsHighlighted());
  Arrow(Right);
  EXPECT_EQ(plane->FocusedButton(), adChoices) << "right steps to the page's next button, not off the page";
  EXPECT_TRUE(adChoices->IsHighlighted());
  EXPECT_FALSE(privacy->IsHighlighted());
  EXPECT_EQ(plane->currentPageIndex, last);
  Confirm();
  ASSERT_TRUE(WaitUntil([] { return consent::GDPRDialogController::isVisible; }, 5)) << "Ad choices by keys";
  Frames(30);

  // Only the dialog's ring shows: the page's focused button keeps the focus unlit.
  EXPECT_FALSE(adChoices->IsHighlighted()) << "the page's ring shows under the consent dialog";

  // The dialog's focus moves; the pages and their focus stand still under it.
  auto* dialogFocus = consent::GDPRDialogController::instance->gameObject()->GetComponent<ui::ButtonController>();
  ui::GenericButton* yes = dialogFocus->activeButton.get();
  ASSERT_NE(yes, nullptr);
  for (Dir d : {Left, Left, Up, Right}) Arrow(d);
  Frames(40);
  EXPECT_EQ(plane->currentPageIndex, last);
  EXPECT_EQ(plane->FocusedButton(), adChoices);
  EXPECT_FALSE(plane->isPageNavActive);
  EXPECT_NE(dialogFocus->activeButton.get(), yes) << "the dialog did not get the keys";

  // Answered, the dialog goes and the keys turn the pages again.
  Arrow(Left);
  ASSERT_EQ(dialogFocus->activeButton.get(), yes);
  Confirm();
  ASSERT_TRUE(WaitUntil([] { return !consent::GDPRDialogController::instance; }, 5));
  Frames(5);
  EXPECT_FALSE(screens::GenericDialogController::isDialogVisible);
  EXPECT_TRUE(adChoices->IsHighlighted()) << "the ring did not come back with the keys";
  Arrow(Left);
  Arrow(Left);
  EXPECT_EQ(plane->currentPageIndex, last - 1);
}

// Over a menu screen's own focus, the consent dialog's ring is the only one
// shown; once it is answered by keys, the screen's ring is back where it was.
TEST_F(FocusReach, UnderTheConsentDialogNoRingOfTheScreenBeneathShows) {
  for (const char* scene : {"TitleScene", "WorldSelectScene", "StatisticsScene"}) {
    Open(scene);
    Frames(40);  // a world's ring fades in over a second
    ui::GenericButton* focused = t->Find("ScreenController")->GetComponent<ui::ButtonController>()->activeButton.get();
    ASSERT_TRUE(focused && focused->IsHighlighted()) << scene;
    consent::GDPRDialogController::CreateInstance(true);
    ASSERT_TRUE(WaitUntil([] { return consent::GDPRDialogController::isVisible; }, 5)) << scene;
    Frames(40);
    const ui::IButtonHandler* dialog =
        consent::GDPRDialogController::instance->gameObject()->GetComponent<ui::IButtonHandler>();
    for (ui::GenericButton* b : t->FindObjectsOfType<ui::GenericButton>())
      if (b->mButtonHandler.get() != dialog) {
        EXPECT_FALSE(b->IsHighlighted()) << scene << ": " << b->gameObject()->name() << " shows its ring under the dialog";
      }
    Confirm();
    ASSERT_TRUE(WaitUntil([] { return !consent::GDPRDialogController::instance; }, 5)) << scene;
    Frames(40);
    EXPECT_TRUE(focused->IsHighlighted()) << scene << ": the screen's ring did not come back";
  }
}

// A window resized under a dialog lays the screen out again, and the dialog stays
// up with the keys: the record of it is not cleared by the new layout.
TEST_F(FocusReach, AResizeKeepsTheDialogOverAMenuScreenAndItsKeys) {
  for (const char* scene : {"TitleScene", "WorldSelectScene", "LevelSelectScene", "CardSetSelectScene",
                            "StatisticsScene", "HelpScene"}) {
    t->display().SetSize(1280, 720);
    Open(scene);
    consent::GDPRDialogController::CreateInstance(true);
    ASSERT_TRUE(WaitUntil([] { return consent::GDPRDialogController::isVisible; }, 5)) << scene;
    Frames(30);
    t->display().SetSize(720, 1280);
    Frames(10);
    EXPECT_TRUE(screens::GenericDialogController::isDialogVisible) << scene << ": the resize cleared the dialog";
    EXPECT_EQ(screens::GenericDialogController::CurrentlyVisible(),
              static_cast<screens::GenericDialogController*>(consent::GDPRDialogController::instance.get()))
        << scene;
    auto* dialogFocus = consent::GDPRDialogController::instance->gameObject()->GetComponent<ui::ButtonController>();
    ui::GenericButton* before = dialogFocus->activeButton.get();
    Arrow(Right);
    EXPECT_NE(dialogFocus->activeButton.get(), before) << scene << ": the dialog lost the keys";
    consent::GDPRDialogController::StaticInitiateSelfDestruct();
    Frames(2);
  }
}

}  // namespace
