// The daily deal in the real game: opened from the title screen's button, it is
// the same deal on another run of the same day (another random seed, window shape
// and card set), its solver's line wins it by clicks, the win says how many days
// in a row were won and counts in the daily record only, and going on leads back
// to the title screen. The statistics screen's daily page shows this month's won
// days with every text in its frame. A --date that is no day of the calendar stops
// the game.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "e2e_support.h"

namespace {

const std::string kTutorialSeen = R"("hasSeenTutorial": {"t": "i", "v": 1})";

void WritePrefs(const e2e::TempDir& dir, const std::string& values) {
  std::filesystem::create_directories(dir / "prefs");
  e2e::WriteFile(dir / "prefs" / "prefs.json", R"({"version": 1, "values": {)" + values + "}}");
}

TEST(DailyDeal, TheSameDayDealsTheSameCardsAndItsSolversLineWinsItByClicks) {
  const std::string day = "--date 2027-01-01 --scene TitleScene --fixed-dt 0.05 --ads none ";
  e2e::TempDir first;
  WritePrefs(first, kTutorialSeen);
  e2e::WriteFile(first / "look.txt", "frames 5\nclick DailyDealButton\nframes 400\ndump " +
                                         (first / "deal.json").string() + "\nquit\n");
  auto r = e2e::Run(day + "--seed 11 --script " + (first / "look.txt").string(), first);
  ASSERT_EQ(r.status, 0) << r.output;
  const auto deal = e2e::ReadJson(first / "deal.json")["components"]["TripeaksGame"];
  ASSERT_EQ(deal["state"], "GameStatePlaying");
  EXPECT_EQ(deal["dailyDeal"], "2027-01-01");
  EXPECT_EQ(deal["dealKind"], "winnable");
  // The line by card order: another seed names the cards otherwise.
  std::map<std::string, size_t> indexOf;
  for (size_t i = 0; i < deal["cards"].size(); ++i) indexOf[deal["cards"][i]["name"]] = i;
  const auto line = deal["usedSolverCardsArray"].get<std::vector<std::string>>();
  ASSERT_GT(line.size(), 2u);

  // Another run of the same day, the four days before it won: another seed, a tall
  // window and another card set. It first shows the same cards, then plays the line.
  e2e::TempDir second;
  WritePrefs(second, kTutorialSeen + R"(, "dailyResults": {"t": "s", "v":
      "2026-12-28:W:900:100;2026-12-29:W:800:90;2026-12-30:W:700:80;2026-12-31:W:600:70"},
      "world1wins": {"t": "i", "v": 3})");
  const std::string other = day + "--seed 99 --size 720x1280 --card-set CardSetFourColour ";
  e2e::WriteFile(second / "look.txt", "frames 5\nclick DailyDealButton\nframes 400\ndump " +
                                          (second / "deal.json").string() + "\nquit\n");
  r = e2e::Run(other + "--script " + (second / "look.txt").string(), second);
  ASSERT_EQ(r.status, 0) << r.output;
  const auto again = e2e::ReadJson(second / "deal.json")["components"]["TripeaksGame"];
  EXPECT_EQ(again["dealt"], deal["dealt"]);
  ASSERT_EQ(again["cards"].size(), deal["cards"].size());
  const int board = e2e::ReadJson(second / "deal.json")["components"]["GameScreenController"]["statistics"]["world"];

  std::string script;  // the stored deal of this day resumes
  std::map<std::string, std::string> location;
  for (auto& c : again["cards"]) location[c["name"]] = c["location"];
  int score = 0, streak = 0;
  script = "frames 5\nclick DailyDealButton\nframes 100\n";
  for (size_t i = 1; i < line.size(); ++i) {
    const std::string name = again["cards"][indexOf.at(line[i])]["name"];
    script += "click " + name + "\nframes 45\n";
    if (location[name] == "IN_NO_TRAY") score += 10 * ++streak;
    else score -= 1, streak = 0;
  }
  const std::string end = (second / "end.json").string(), after = (second / "after.json").string();
  script += "frames 200\ndump " + end + "\nclick GameplayGUI/EndLevelDialog/ContinueButton\nframes 200\ndump " +
            after + "\nquit\n";
  e2e::WriteFile(second / "play.txt", script);
  r = e2e::Run(other + "--script " + (second / "play.txt").string(), second);
  ASSERT_EQ(r.status, 0) << r.output;

  const auto won = e2e::ReadJson(end);
  EXPECT_EQ(won["components"]["TripeaksGame"]["state"], "GameStateGameOverWin");
  EXPECT_EQ(won["components"]["TripeaksGame"]["score"], score);
  const auto& dialog = won["components"]["GameScreenController"]["endLevel"];
  EXPECT_EQ(dialog["dailyDealNote"], "Daily deal won \u2014 5 days in a row");
  EXPECT_EQ(dialog["shownBestScore"], 900) << "the best daily deal before this one";
  // Counted in the daily record, not in the board's world.
  EXPECT_EQ(won["components"]["GameScreenController"]["statistics"]["wins"], board == 1 ? 3 : 0);
  EXPECT_EQ(e2e::ReadJson(after)["scene"], "TitleScene");
  const auto prefs = e2e::ReadJson(second / "prefs" / "prefs.json")["values"];
  const std::string days = prefs["dailyResults"]["v"];
  const int total = dialog["score"].get<int>() + dialog["bonusScore"].get<int>();
  EXPECT_NE(days.find("2027-01-01:W:" + std::to_string(total) + ":"), std::string::npos) << days;
  EXPECT_EQ(prefs["world1wins"]["v"], 3);
}

using e2e::Box;
using e2e::Inside;
using e2e::RectOf;

TEST(DailyDeal, TheStatisticsPageShowsTodaysMonthWithItsWonDaysAndEveryTextFits) {
  for (const char* size : {"1280x720", "720x1280"}) {
    SCOPED_TRACE(size);
    e2e::TempDir dir;
    // Won on 18 and 19 January, lost on the 20th so far; December's days are not this month's.
    WritePrefs(dir, R"("dailyResults": {"t": "s", "v":
        "2026-12-31:W:100:10;2027-01-02:W:700:95;2027-01-18:W:640:95;2027-01-19:W:1234567:3725;2027-01-20:L:40:300"})");
    e2e::WriteFile(dir / "stats.txt", "frames 10\nclick PreviousPageButton\nframes 30\nquit\n");
    const auto r = e2e::Run(std::string("--scene StatisticsScene --date 2027-01-20 --size ") + size + " --script " +
                                (dir / "stats.txt").string() + " --dump-state " + (dir / "dump.json").string() +
                                " --screenshot " + (dir / "calendar.png").string(),
                            dir);
    ASSERT_EQ(r.status, 0) << r.output;
    const auto j = e2e::ReadJson(dir / "dump.json");
    const auto& s = j["components"]["StatisticsScreenController"];
    EXPECT_EQ(s["pageName"], "Daily deal");
    EXPECT_EQ(s["daily"]["month"], "January 2027");
    EXPECT_EQ(s["daily"]["wonDays"], nlohmann::json::array({2, 18, 19}));
    const nlohmann::json figures = {{"DailyToday", "Not won yet"}, {"DailyScore", "\u2014"},
                                    {"DailyTime", "\u2014"},       {"DailyStreak", "2"},
                                    {"DailyLongestStreak", "2"},   {"DailyDaysWon", "4"}};
    EXPECT_EQ(s["daily"]["figures"], figures);

    const nlohmann::json* panel = e2e::FindObject(j["objects"], "DailyPanel");
    const nlohmann::json* calendar = e2e::FindObject(j["objects"], "CalendarPanel");
    ASSERT_TRUE(panel && calendar);
    ASSERT_TRUE((*panel)["active"].get<bool>() && (*calendar)["active"].get<bool>());
    for (const auto& [name, value] : figures.items()) {
      for (const std::string& o : {name, name + "Label"}) {
        const nlohmann::json* text = e2e::FindObject((*panel)["children"], o);
        ASSERT_TRUE(text && text->contains("screenRect")) << o;
        EXPECT_TRUE(Inside(RectOf(*text), RectOf(*panel))) << o;
        EXPECT_FALSE(text->value("clipped", false)) << o;
      }
      EXPECT_EQ((*e2e::FindObject((*panel)["children"], name))["text"], value) << name;
    }
    // Each label keeps clear of its value on the same row.
    for (const auto& [name, value] : figures.items()) {
      const Box label = RectOf(*e2e::FindObject((*panel)["children"], name + "Label"));
      const Box shown = RectOf(*e2e::FindObject((*panel)["children"], name));
      EXPECT_LE(label.x + label.w, shown.x) << name;
    }
    for (const char* o : {"CalendarTitle", "MonthCalendar"}) {
      const nlohmann::json* part = e2e::FindObject((*calendar)["children"], o);
      ASSERT_TRUE(part && part->contains("screenRect")) << o;
      EXPECT_TRUE(Inside(RectOf(*part), RectOf(*calendar))) << o;
    }
    EXPECT_EQ((*e2e::FindObject((*calendar)["children"], "CalendarTitle"))["text"], "January 2027");
    EXPECT_TRUE(e2e::ReadPng(dir / "calendar.png").loaded);
  }
}

TEST(DailyDeal, ADateThatIsNoDayStopsTheGameWithAClearMessage) {
  for (const char* bad : {"2026-02-30", "2025-02-29", "2026-2-03", "03/02/2026", "today"}) {
    SCOPED_TRACE(bad);
    e2e::TempDir dir;
    const auto r = e2e::Run(std::string("--frames 1 --date ") + bad, dir);
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find("--date wants a day of the calendar as YYYY-MM-DD"), std::string::npos) << r.output;
  }
}

}  // namespace
