// The routes between the menu screens, each once by its button and by its keys,
// and what the screens keep between visits: the page of the last world played,
// the paging buttons' focus, a swipe's page, and the stored kind of deal.
#include <gtest/gtest.h>

#include <limits>

#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "flow/flow_driver.h"
#include "progress/level_manager.h"
#include "screens/level_select_screen_controller.h"
#include "screens/loading_screen_controller.h"
#include "screens/world_select_screen_controller.h"
#include "ui/swiping_plane.h"
#include "ui/toggle_button.h"

namespace {

using eng::Key;

// GoogleTest builds a new fixture, and with it a new driver, for each test. The static members of
// LevelManager and the screen controllers belong to the process instead, so a test sets the ones
// it depends on before opening a screen.
class ScreenRoutes : public ::testing::Test, public flow::Driver {
 protected:
  // Loads a scene directly, without the route a player would take to it, so a test can start at
  // any screen. The three frames let the new screen run before input is queued.
  void Open(const std::string& scene) {
    ASSERT_TRUE(t->LoadSceneNow(scene));
    Frames(3);
  }
  // Press and release are queued in separate frames, so the engine sees the key down for one frame
  // and the key is up again before the next step of the test.
  void Tap(Key k) {
    t->input().QueueKey(k, true);
    Frames(1);
    t->input().QueueKey(k, false);
    Frames(1);
  }
  // The screen it ends on within a second, and through the loading screen or not.
  struct Arrival {
    std::string scene;
    bool throughLoading = false;
  };
  // Call this right after the input, with the scene the input was given in. If nothing happens
  // within the limit, the result still names that scene, so the caller's comparison with the
  // target fails there rather than here.
  Arrival After(const std::string& from) {
    Arrival a;
    WaitUntil([&] { return Scene() != from; }, 1);
    a.scene = Scene();
    if (a.scene == "LoadingScene" || a.scene == "LoadingLevelSelectScene") {
      a.throughLoading = true;
      // Waits until neither loading screen is showing. If loading never ends, the scene read next
      // is still a loading screen's name, which matches no expected target.
      WaitUntil([&] { return Scene() != "LoadingScene" && Scene() != "LoadingLevelSelectScene"; }, 5);
      a.scene = Scene();
    }
    return a;
  }
};

// Runs the table row by row in one engine. Each row opens its own starting scene, so it does not
// need the row before it to have arrived anywhere.
TEST_F(ScreenRoutes, EveryButtonAndKeyOfTheFlow) {
  struct Route {
    const char* from;
    // Null means that the row uses its key; otherwise the key is Key::None and is ignored.
    const char* button;  // or a key
    Key key;
    const char* to;
    bool throughLoading;
  };
  const Key none = Key::None;
  // Back and Home are separate rows because they can differ: from CardSetSelectScene, Escape goes
  // one step back to WorldSelectScene, while Home goes straight to TitleScene.
  const std::vector<Route> routes = {
      {"TitleScene", "PlayButton", none, "WorldSelectScene", true},
      {"TitleScene", "QuickGameButton", none, "B1", true},
      {"TitleScene", "HelpButton", none, "HelpScene", true},
      {"TitleScene", "HelpIcon", none, "HelpScene", true},
      {"TitleScene", "Stage2Button", none, "LevelSelectScene", true},
      {"TitleScene", "StatisticsButton", none, "StatisticsScene", false},
      {"StatisticsScene", "BackButton", none, "TitleScene", false},
      {"StatisticsScene", nullptr, Key::Escape, "TitleScene", false},
      {"StatisticsScene", nullptr, Key::JoystickButton1, "TitleScene", false},
      {"StatisticsScene", nullptr, Key::Home, "TitleScene", false},
      {"StatisticsScene", nullptr, Key::Menu, "TitleScene", false},
      {"WorldSelectScene", "1", none, "CardSetSelectScene", true},
      {"WorldSelectScene", "BackButton", none, "TitleScene", false},
      {"WorldSelectScene", nullptr, Key::Escape, "TitleScene", false},
      {"WorldSelectScene", nullptr, Key::JoystickButton1, "TitleScene", false},
      {"WorldSelectScene", nullptr, Key::Home, "TitleScene", false},
      {"WorldSelectScene", nullptr, Key::Menu, "TitleScene", false},
      {"CardSetSelectScene", "CardSetSVG", none, "B1", true},
      {"CardSetSelectScene", "BackButton", none, "WorldSelectScene", false},
      {"CardSetSelectScene", nullptr, Key::Escape, "WorldSelectScene", false},
      {"CardSetSelectScene", nullptr, Key::JoystickButton1, "WorldSelectScene", false},
      {"CardSetSelectScene", nullptr, Key::Home, "TitleScene", false},
      {"CardSetSelectScene", nullptr, Key::Menu, "TitleScene", false},
      {"HelpScene", "BackButton", none, "TitleScene", false},
      {"HelpScene", nullptr, Key::Escape, "TitleScene", false},
      {"HelpScene", nullptr, Key::JoystickButton1, "TitleScene", false},
      {"HelpScene", nullptr, Key::Home, "TitleScene", false},
      {"HelpScene", nullptr, Key::Menu, "TitleScene", false},
      // The level list is opened from the title, and goes back there.
      {"LevelSelectScene", "BackButton", none, "TitleScene", false},
      {"LevelSelectScene", nullptr, Key::Escape, "TitleScene", false},
      {"LevelSelectScene", nullptr, Key::JoystickButton1, "TitleScene", false},
      {"LevelSelectScene", "World3", none, "CardSetSelectScene", true},
      {"LevelSelectScene", nullptr, Key::Home, "TitleScene", false},
      {"LevelSelectScene", nullptr, Key::Menu, "TitleScene", false},
  };
  for (const Route& r : routes) {
    const std::string what = std::string(r.from) + " " + (r.button ? r.button : std::string(eng::KeyName(r.key)));
    // A name left from an earlier route must not steer this one.
    screens::LoadingScreenController::nextSceneName = "HelpScene";
    Open(r.from);
    if (r.button) Click(r.button);
    else Tap(r.key);
    const Arrival a = After(r.from);
    // These are EXPECT checks, so a broken route is reported by its label and the remaining rows
    // still run.
    EXPECT_EQ(a.scene, r.to) << what;
    EXPECT_EQ(a.throughLoading, r.throughLoading) << what;
  }
}

TEST_F(ScreenRoutes, QuitFromTheTitleByButtonIconAndKeys) {
  struct Quit {
    const char* button;
    Key key;
  };
  for (Quit q : {Quit{"QuitButton", Key::None}, Quit{"QuitIcon", Key::None}, Quit{nullptr, Key::Escape},
                 Quit{nullptr, Key::JoystickButton2}, Quit{nullptr, Key::JoystickButton1}}) {
    // A separate driver for each way of quitting, so that a quit request left by one case cannot
    // satisfy the check of the next.
    flow::Driver fresh;
    ASSERT_TRUE(fresh.t->LoadSceneNow("TitleScene"));
    fresh.Frames(3);
    if (q.button) {
      fresh.Click(q.button);
    } else {
      // The key is pressed and not released: the request has to follow from the press alone.
      fresh.t->input().QueueKey(q.key, true);
      fresh.Frames(1);
    }
    fresh.Frames(10);
    EXPECT_TRUE(fresh.t->quitRequested()) << (q.button ? q.button : std::string(eng::KeyName(q.key)));
  }
}

// The quick game comes first because it sets the flag that Play must then clear. In the other
// order the last flag check would prove nothing.
TEST_F(ScreenRoutes, TheTitleSetsTheWorldAndTheKindOfGame) {
  Open("TitleScene");
  Click("QuickGameButton");
  Frames(10);
  EXPECT_EQ(progress::LevelManager::worldNumber, 1);
  EXPECT_TRUE(progress::LevelManager::doQuickGame);
  EXPECT_EQ(progress::LevelManager::boardName, "B1");
  // Play after a quick game clears the flag.
  Open("TitleScene");
  Click("PlayButton");
  Frames(10);
  EXPECT_FALSE(progress::LevelManager::doQuickGame);
  EXPECT_EQ(screens::LoadingScreenController::nextSceneName, "WorldSelectScene");
  EXPECT_FALSE(screens::LoadingScreenController::shouldShowInterstitial) << "no screen of the menus asks for an ad";
}

TEST_F(ScreenRoutes, TheLevelListPlaysItsWorldsAndGoesBackWhereItCameFrom) {
  // From the title, a world on the list is chosen as on the world selection.
  progress::LevelManager::doQuickGame = true;
  // The flag was set to true just before, so finding it false further down shows that choosing a
  // world on the list clears it.
  Open("TitleScene");
  Click("Stage2Button");
  ASSERT_EQ(After("TitleScene").scene, "LevelSelectScene");
  Click("World3");
  Frames(10);
  EXPECT_EQ(progress::LevelManager::worldNumber, 3);
  EXPECT_EQ(progress::LevelManager::boardName, "B3");
  EXPECT_FALSE(progress::LevelManager::doQuickGame);
  // The default of 0 is no world's number, so a missing entry cannot pass for world 3.
  EXPECT_EQ(eng::PlayerPrefs::GetInt("lastPlayedBoardNumber", 0), 3);
  EXPECT_EQ(screens::LoadingScreenController::nextSceneName, "CardSetSelectScene");
  // Back leads to the screen that opened the list, whichever it was.
  screens::LevelSelectScreenController::returnSceneName = "HelpScene";
  // The return name is set before the screen opens and differs from the usual TitleScene, so
  // arriving at HelpScene shows that the name is really followed.
  Open("LevelSelectScene");
  Tap(Key::Escape);
  EXPECT_EQ(After("LevelSelectScene").scene, "HelpScene");
  // The name is static and outlives this test; the route table expects Back from the list to lead
  // to the title.
  screens::LevelSelectScreenController::returnSceneName = "TitleScene";
}

// Ten worlds share a page: 10 is the last on page 1, 12 falls on page 2 and 40 on page 4. The
// largest int is taken as world 40 and the smallest as world 1.
TEST_F(ScreenRoutes, WorldSelectionOpensOnThePageOfTheLastWorldPlayed) {
  // Numbers outside the forty worlds (a damaged store) open the nearest world's page.
  for (auto [last, page] : {std::pair{12, 2}, std::pair{10, 1}, std::pair{40, 4},
                            std::pair{std::numeric_limits<int>::max(), 4}, std::pair{std::numeric_limits<int>::min(), 1}}) {
    eng::PlayerPrefs::SetInt("lastPlayedBoardNumber", last);
    Open("WorldSelectScene");
    auto* plane = t->Find("WorldScrollingPlane")->GetComponent<ui::SwipingPlane>();
    // The plane counts its pages from 0, the page objects from 1.
    EXPECT_EQ(plane->currentPageIndex + 1, page) << last;
    // The plane is shifted by the opposite of the page's own offset, which brings that page to x =
    // 0.
    EXPECT_NEAR(plane->transform().position().x, -t->Find("Page" + std::to_string(page))->transform().localPosition().x,
                1e-4)
        << last;
  }
}

TEST_F(ScreenRoutes, PagingButtonsTurnToTheirPageAndFocusTheirWorld) {
  // World 25 is on page 3, so the previous page is 2.
  eng::PlayerPrefs::SetInt("lastPlayedBoardNumber", 25);
  Open("WorldSelectScene");
  Tap(Key::DownArrow);  // out of touch mode, so the focus shows
  auto* screen = t->Find("ScreenController")->GetComponent<screens::WorldSelectScreenController>();
  // The handler is called directly, so no pointer input comes between the arrow key and the focus
  // check.
  screen->HandleButtonClick(t->Find("PrevButton2")->GetComponent<ui::GenericButton>());
  Frames(30);  // the 0.75-second turn
  EXPECT_EQ(screen->activePageNumber, 2);
  EXPECT_NEAR(t->Find("WorldScrollingPlane")->transform().position().x,
              -t->Find("Page2")->transform().localPosition().x, 1e-3);
  ASSERT_NE(Focus(), nullptr);
  // World 15 is on page 2, which holds worlds 11 to 20.
  EXPECT_EQ(Focus()->activeButton->gameObject()->name(), "15");
}

TEST_F(ScreenRoutes, ASwipeSnapsToTheNextPageAndAShortOneBack) {
  // World 1 opens page index 0, so index 1 after the first drag means that the page has turned.
  eng::PlayerPrefs::SetInt("lastPlayedBoardNumber", 1);
  Open("WorldSelectScene");
  auto* plane = t->Find("WorldScrollingPlane")->GetComponent<ui::SwipingPlane>();
  eng::Camera* cam = eng::Camera::main();
  // Takes world x positions and converts them to screen points, so a drag covers the same part of
  // the view at any window size.
  auto drag = [&](float fromX, float toX) {
    // Over the gap between the rows, where only the plane is.
    const float y = cam->WorldToScreenPoint({0, -0.15f, 0}).y;
    const float a = cam->WorldToScreenPoint({fromX, 0, 0}).x, b = cam->WorldToScreenPoint({toX, 0, 0}).x;
    t->input().QueueMouseMove({a, y});
    t->input().QueueMouseButton(0, true);
    Frames(1);
    // Six equal steps, one a frame, the last exactly on the end point: from 3 to -3 the pointer
    // moves one world unit a frame.
    for (int i = 1; i <= 6; ++i) {
      t->input().QueueMouseMove({a + (b - a) * float(i) / 6, y});
      Frames(1);
    }
    t->input().QueueMouseButton(0, false);
    // Time for the plane to settle on a page after the release, before its position is compared.
    Frames(45);
  };
  drag(3, -3);  // more than an eighth of the screen to the left: the next page
  EXPECT_EQ(plane->currentPageIndex, 1);
  EXPECT_NEAR(plane->transform().position().x, -t->Find("Page2")->transform().localPosition().x, 1e-3);
  // Starts from the page the first drag reached. A drag to the right pulls towards page 1, so
  // staying at index 1 shows the snap back.
  drag(0, 1.2f);  // a short drag back keeps the page
  EXPECT_EQ(plane->currentPageIndex, 1);
  EXPECT_NEAR(plane->transform().position().x, -t->Find("Page2")->transform().localPosition().x, 1e-3);
}

TEST_F(ScreenRoutes, TheKindOfDealIsReadBackFromTheStoreAtEachVisit) {
  Open("CardSetSelectScene");
  // Looks the toggle up again at each call, because opening a scene anew replaces its objects and
  // a pointer kept from the first visit would be stale.
  auto toggle = [&] { return t->Find("RandomToggle")->GetComponent<ui::ToggleButton>(); };
  EXPECT_FALSE(toggle()->IsOn());
  Click("RandomToggle");
  Frames(5);
  EXPECT_EQ(eng::PlayerPrefs::GetInt("shouldDoRandomAlgorithm"), 1);
  Open("WorldSelectScene");
  // Memory now says false while the store holds 1, so the true values after the next visit can
  // only have come from the store.
  progress::LevelManager::shouldDoRandomAlgorithm = false;
  Open("CardSetSelectScene");
  EXPECT_TRUE(toggle()->IsOn());
  EXPECT_TRUE(progress::LevelManager::shouldDoRandomAlgorithm);
  EXPECT_FALSE(progress::LevelManager::hasSkippedRightToTheGameScreen);
}

}  // namespace
