// The statistics screen as a player uses it, by pointer, keyboard and controller:
// opened from the title screen over a few stored results, its pages turned both
// ways round (the daily deal's page last), and back to where it was opened from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "flow/flow_driver.h"
#include "game/game_event_manager.h"
#include "progress/daily_deal.h"
#include "progress/result_history.h"
#include "screens/statistics_screen_controller.h"

namespace {

using flow::Driver;
using flow::Mode;

class StatisticsScreen : public ::testing::TestWithParam<Mode>, public Driver {
 protected:
  StatisticsScreen() { input = GetParam(); }
  void Go(const std::string& button) {
    if (mode() == Mode::Pointer) Click(button);
    else FocusAndConfirm(button);
    // A rubber button answers once its press has bounced.
    Frames(30);
  }
  std::string Text(const std::string& name) {
    eng::GameObject* o = t->Find(name);
    auto* m = o ? o->GetComponent<eng::TextMesh>() : nullptr;
    return m ? m->text : "<no " + name + ">";
  }
};

struct Page {
  const char* name;
  std::vector<const char*> figures;  // as the screen's value texts, in order
  size_t bars;
  const char* emptyText = "";  // what the chart says when it has no bars
  bool daily = false;          // the daily deal's page: its own figures and calendar
};

TEST_P(StatisticsScreen, OpensFromTheTitleTurnsItsPagesBothWaysAndGoesBack) {
  eng::PlayerPrefs::SetString(progress::ResultHistory::kKey, "1:W:500:90;2:L:40:200;1:W:700:60;1:L:5:30;2:W:300:120");
  // World 4 was played before results were kept: counted, with no bars.
  eng::PlayerPrefs::SetInt("world4wins", 2);
  eng::PlayerPrefs::SetInt("world4", 880);
  // Two daily deals won on the days before today, today's lost so far.
  progress::DailyDeal::dateOverride = progress::CalendarDate{2027, 1, 3};
  eng::PlayerPrefs::SetString(progress::DailyDeal::kKey, "2027-01-01:W:640:95;2027-01-02:W:710:80;2027-01-03:L:40:300");
  ASSERT_TRUE(t->LoadSceneNow("TitleScene"));
  Frames(3);
  ASSERT_NO_FATAL_FAILURE(Go("StatisticsButton"));
  ASSERT_TRUE(WaitForScene("StatisticsScene"));
  auto* screen = t->Find("ScreenController")->GetComponent<screens::StatisticsScreenController>();
  ASSERT_NE(screen, nullptr);

  const char* none = "\u2014";
  const std::vector<Page> pages = {
      {"All worlds", {"7", "5", "71%", "880", "1:00", "1:30", "1", "1"}, 5},
      {"World 1", {"3", "2", "67%", "700", "1:00", "1:15", "0", "2"}, 3},
      {"World 2", {"2", "1", "50%", "300", "2:00", "2:00", "1", "1"}, 2},
      {"World 3", {"0", "0", none, none, none, none, "0", "0"}, 0, "No deals played yet"},
      {"World 4", {"2", "2", "100%", "880", none, none, "0", "0"}, 0, "Your next deals will show here"},
      {"Daily deal", {"Not won yet", none, none, "2", "2", "2"}, 0, "", true},
  };
  auto expectPage = [&](const Page& p) {
    SCOPED_TRACE(p.name);
    EXPECT_EQ(Text("PageName"), p.name);
    for (const char* panel : {"FiguresPanel", "ChartPanel"}) {
      eng::GameObject* o = t->FindIncludingInactive(panel);
      EXPECT_TRUE(o && o->activeInHierarchy() == !p.daily) << panel;
    }
    for (const char* panel : {"DailyPanel", "CalendarPanel"}) {
      eng::GameObject* o = t->FindIncludingInactive(panel);
      EXPECT_TRUE(o && o->activeInHierarchy() == p.daily) << panel;
    }
    if (p.daily) {
      for (size_t i = 0; i < p.figures.size(); ++i)
        EXPECT_EQ(Text(screens::StatisticsScreenController::kDailyFigureNames[i]), p.figures[i])
            << screens::StatisticsScreenController::kDailyFigureLabels[i];
      EXPECT_EQ(Text("CalendarTitle"), "January 2027");
      return;
    }
    for (size_t i = 0; i < p.figures.size(); ++i)
      EXPECT_EQ(Text(screens::StatisticsScreenController::kFigureNames[i]), p.figures[i])
          << screens::StatisticsScreenController::kFigureLabels[i];
    EXPECT_EQ(screen->figures().recent.size(), p.bars);
    eng::GameObject* empty = t->Find("EmptyText");
    EXPECT_EQ(empty && empty->activeInHierarchy(), p.bars == 0);
    if (p.bars == 0) {
      EXPECT_EQ(Text("EmptyText"), p.emptyText);
    }
  };
  expectPage(pages[0]);
  for (size_t i = 1; i <= pages.size(); ++i) {
    ASSERT_NO_FATAL_FAILURE(Go("NextPageButton"));
    expectPage(pages[i % pages.size()]);
  }
  ASSERT_NO_FATAL_FAILURE(Go("PreviousPageButton"));
  expectPage(pages.back());

  if (mode() == Mode::Pointer) Click("BackButton");
  else Back();
  EXPECT_TRUE(WaitForScene("TitleScene"));
}

// From a board's pause menu and back to that board, through the loading screen.
class StatisticsFromABoard : public ::testing::Test, public Driver {};

TEST_F(StatisticsFromABoard, ThePauseMenuOpensItAndBackReturnsToTheBoard) {
  ASSERT_TRUE(t->LoadSceneNow("B2"));
  ASSERT_TRUE(WaitUntil([] { return game::GameEventManager::state == "GameStatePlaying"; }, 60));
  Frames(10);
  if (eng::GameObject* tutorial = t->Find("TutorialDialog"); tutorial && tutorial->activeInHierarchy()) {
    t->input().QueueKey(eng::Key::Escape, true);
    Frames(1);
    t->input().QueueKey(eng::Key::Escape, false);
    Frames(30);
  }
  Click("OptionsButton");
  ASSERT_TRUE(WaitUntil([&] { return t->Find("StatisticsButton") != nullptr; }, 5));
  Frames(10);
  Click("StatisticsButton");
  ASSERT_TRUE(WaitForScene("StatisticsScene", 5));
  EXPECT_EQ(screens::StatisticsScreenController::returnSceneName, "B2");
  Click("BackButton");
  ASSERT_TRUE(WaitUntil([&] { return Scene() == "LoadingScene"; }, 2));
  EXPECT_TRUE(WaitForScene("B2", 20));
}

INSTANTIATE_TEST_SUITE_P(EveryDevice, StatisticsScreen,
                         ::testing::Values(Mode::Pointer, Mode::Keyboard, Mode::Controller), [](const auto& info) {
                           return info.param == Mode::Pointer    ? "Pointer"
                                  : info.param == Mode::Keyboard ? "Keyboard"
                                                                 : "Controller";
                         });

}  // namespace
