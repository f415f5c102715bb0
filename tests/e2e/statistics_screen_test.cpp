// The statistics screen of the real game over results seeded in the preference
// file, at every window shape from 9:21 to 21:9: the figures it shows, and every
// text inside its frame, clear of its neighbour, whole in the window.
#include <gtest/gtest.h>

#include <string>

#include "e2e_support.h"

namespace {

using e2e::Box;
using e2e::Inside;
using e2e::RectOf;

// For failure messages only: whole pixels, fractions cut off, as in "(10,20 300x40)".
std::string Describe(const Box& b) {
  return "(" + std::to_string(int(b.x)) + "," + std::to_string(int(b.y)) + " " + std::to_string(int(b.w)) + "x" +
         std::to_string(int(b.h)) + ")";
}

TEST(StatisticsScreen, SeededResultsAreShownAndEveryTextFitsItsFrameAtEveryShape) {
  // 40 deals round the four worlds, two wins and a loss over and over; the last,
  // a win with a very long score.
  std::string list;
  // Entries read world:W or L:score:seconds, joined by semicolons: i = 0 gives "1:W:1000:60", i =
  // 2 gives "3:L:10:62" and i = 39 gives "4:W:123456789:99".
  for (int i = 0; i < 40; ++i) {
    const bool won = i % 3 != 2;
    const int score = i == 39 ? 123456789 : won ? 1000 + i * 10 : 5 * i;
    if (!list.empty()) list += ";";
    list += std::to_string(i % 4 + 1) + (won ? ":W:" : ":L:") + std::to_string(score) + ":" + std::to_string(60 + i);
  }
  for (const char* size : {"1280x720", "720x1280", "1680x720", "540x1260"}) {
    SCOPED_TRACE(size);
    e2e::TempDir dir;
    std::filesystem::create_directories(dir / "prefs");
    // The list goes into the JSON string unescaped, which works because it holds only digits,
    // letters, colons and semicolons.
    e2e::WriteFile(dir / "prefs" / "prefs.json",
                   R"({"version": 1, "values": {"resultHistory": {"t": "s", "v": ")" + list + R"("}}})");
    auto r = e2e::Run(std::string("--scene StatisticsScene --frames 10 --size ") + size + " --dump-state " +
                          (dir / "dump.json").string() + " --screenshot " + (dir / "shot.png").string(),
                      dir);
    ASSERT_EQ(r.status, 0) << r.output;
    const auto j = e2e::ReadJson(dir / "dump.json");
    ASSERT_FALSE(j.is_discarded());
    const auto& s = j["components"]["StatisticsScreenController"];
    EXPECT_EQ(s["pageName"], "All worlds");
    EXPECT_EQ(s["historyLength"], 40);
    // The chart shows 30 of the 40 deals and ends with the latest, the one with the long score.
    ASSERT_EQ(s["chart"].size(), 30u);
    EXPECT_EQ(s["chart"].back()["score"], 123456789);
    // Worked out from the list: losses fall on i = 2, 5 ... 38, which makes 13, so 27 of 40 are
    // won, 67.5% shown as 68%. Deal 38 is lost and 39 won, hence a current streak of 1. Times run
    // from 60 to 99 s, 79.5 on average, shown as 1:19. A change to the loop above changes these
    // too.
    const nlohmann::json figures = {{"DealsPlayed", "40"},   {"DealsWon", "27"},      {"WinRate", "68%"},
                                    {"BestScore", "123456789"}, {"BestTime", "1:00"}, {"AverageTime", "1:19"},
                                    {"CurrentStreak", "1"},  {"LongestStreak", "2"}};
    EXPECT_EQ(s["figures"], figures);
    EXPECT_TRUE(e2e::ReadPng(dir / "shot.png").loaded);

    const Box window{0, 0, j["display"]["width"].get<double>(), j["display"]["height"].get<double>()};
    const auto* panel = e2e::FindObject(j["objects"], "FiguresPanel");
    const auto* chart = e2e::FindObject(j["objects"], "ChartPanel");
    ASSERT_TRUE(panel && chart);
    // The checks are nested: panels within the window, then texts within their panel.
    const Box panelBox = RectOf(*panel), chartBox = RectOf(*chart);
    EXPECT_TRUE(Inside(panelBox, window)) << Describe(panelBox);
    EXPECT_TRUE(Inside(chartBox, window)) << Describe(chartBox);
    // Each key is also the name of the object showing the value, and with "Label" added that of
    // its caption.
    for (const auto& [name, text] : figures.items()) {
      const auto* label = e2e::FindObject(j["objects"], name + "Label");
      const auto* value = e2e::FindObject(j["objects"], name);
      ASSERT_TRUE(label && value) << name;
      EXPECT_EQ((*value)["text"], text);
      const Box l = RectOf(*label), v = RectOf(*value);
      EXPECT_TRUE(Inside(l, panelBox)) << name << " label " << Describe(l) << " in " << Describe(panelBox);
      EXPECT_TRUE(Inside(v, panelBox)) << name << " value " << Describe(v) << " in " << Describe(panelBox);
      // Caption and value share a row, so the caption's right edge may touch the value's left edge
      // but not pass it.
      EXPECT_LE(l.x + l.w, v.x) << name << ": the label runs into its value";
    }
    for (const char* name : {"ChartTitle", "ResultChart"}) {
      const auto* o = e2e::FindObject(j["objects"], name);
      ASSERT_TRUE(o) << name;
      EXPECT_TRUE(Inside(RectOf(*o), chartBox)) << name << " " << Describe(RectOf(*o));
    }
    // These belong to neither panel, so only the window bounds them.
    for (const char* name : {"Heading", "PageName", "BackButton", "PreviousPageButton", "NextPageButton"}) {
      const auto* o = e2e::FindObject(j["objects"], name);
      ASSERT_TRUE(o) << name;
      EXPECT_TRUE(Inside(RectOf(*o), window)) << name << " " << Describe(RectOf(*o));
    }
  }
}

}  // namespace
