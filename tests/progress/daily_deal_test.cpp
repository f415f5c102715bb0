// The daily deal's calendar and record: which dates exist, how days are counted
// across months and years, what a day's result is when it is played more than
// once, how the days in a row are counted, and that a damaged record loses
// nothing else.
#include "progress/daily_deal.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/game_engine.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"

namespace {

using progress::CalendarDate;
using progress::DailyDeal;
using progress::DailyResult;

std::unique_ptr<eng::Engine> MakeEngine() {
  eng::EngineOptions o;
  o.clock = std::make_shared<eng::ManualClock>();
  return app::MakeGameEngine(app::GameEngineOptions(std::move(o), false));
}

CalendarDate D(const char* text) {
  const auto d = CalendarDate::Parse(text);
  EXPECT_TRUE(d) << text;
  return d.value_or(CalendarDate{});
}

TEST(CalendarDate, OnlyRealDaysWrittenYYYYMMDDRead) {
  for (const char* good : {"2026-01-01", "2024-02-29", "2000-02-29", "2026-12-31", "0001-01-01", "9999-12-31"})
    EXPECT_TRUE(CalendarDate::Parse(good)) << good;
  for (const char* bad : {"2026-02-30", "2025-02-29", "1900-02-29", "2026-04-31", "2026-13-01", "2026-00-10",
                          "2026-01-00", "0000-01-01", "2026-1-01", "26-01-01", "2026/01/01", "20260101",
                          " 2026-01-01", "2026-01-01 ", "2026-01-0a", "+026-01-01", "", "today"})
    EXPECT_FALSE(CalendarDate::Parse(bad)) << bad;
}

TEST(CalendarDate, DaysCountAcrossMonthsYearsAndLeapDays) {
  EXPECT_EQ(D("1970-01-01").DayNumber(), 0);
  EXPECT_EQ(D("2000-03-01").DayNumber() - D("2000-02-28").DayNumber(), 2);  // 2000 is a leap year
  EXPECT_EQ(D("1900-03-01").DayNumber() - D("1900-02-28").DayNumber(), 1);  // 1900 is not
  EXPECT_EQ(D("2027-01-01").DayNumber() - D("2026-12-31").DayNumber(), 1);
  EXPECT_EQ(D("2026-12-25").Weekday(), 4);  // a Friday
  EXPECT_EQ(D("2024-02-29").Weekday(), 3);  // a Thursday
  // Every day of four centuries and back, through the same text.
  for (int64_t n = D("1900-01-01").DayNumber(); n <= D("2300-01-01").DayNumber(); ++n) {
    const CalendarDate d = CalendarDate::FromDayNumber(n);
    ASSERT_EQ(d.DayNumber(), n);
    ASSERT_EQ(CalendarDate::Parse(d.ToString()), d) << d.ToString();
  }
}

TEST(DailyDeal, EveryDateHasItsOwnSeedAndABoardOfTheForty) {
  std::vector<uint64_t> seeds;
  std::vector<int> boardsSeen(DailyDeal::kBoards + 1, 0);
  for (int64_t n = D("2026-01-01").DayNumber(); n < D("2028-01-01").DayNumber(); ++n) {
    const CalendarDate d = CalendarDate::FromDayNumber(n);
    seeds.push_back(DailyDeal::SeedOf(d));
    const int board = DailyDeal::BoardOf(d);
    ASSERT_GE(board, 1);
    ASSERT_LE(board, DailyDeal::kBoards);
    ++boardsSeen[size_t(board)];
  }
  std::sort(seeds.begin(), seeds.end());
  EXPECT_EQ(std::adjacent_find(seeds.begin(), seeds.end()), seeds.end()) << "two days share a seed";
  // Two years of days reach every board, none more than three times as often as the mean.
  for (int b = 1; b <= DailyDeal::kBoards; ++b) {
    EXPECT_GT(boardsSeen[size_t(b)], 0) << "board " << b;
    EXPECT_LT(boardsSeen[size_t(b)], 3 * 730 / DailyDeal::kBoards) << "board " << b;
  }
}

TEST(DailyDeal, WonMessageCountsTheDays) {
  EXPECT_EQ(DailyDeal::WonMessage(1), "Daily deal won \u2014 1 day in a row");
  EXPECT_EQ(DailyDeal::WonMessage(5), "Daily deal won \u2014 5 days in a row");
}

// Days played through the game's own recording, each one's finished deals in order.
struct Day {
  const char* date;
  int before;                      // the days in a row shown that day before its deals end
  std::vector<DailyResult> deals;  // won, score, seconds (the date is the day's)
  // After the day: its kept result, and the streaks.
  bool won;
  int score;
  int current, longest;
};

DailyResult Won(int score, int seconds) { return {{}, true, score, seconds}; }
DailyResult Lost(int score, int seconds) { return {{}, false, score, seconds}; }

TEST(DailyDeal, StreakRulesOverScriptedDays) {
  auto e = MakeEngine();
  const Day days[] = {
      {"2026-12-28", 0, {Won(900, 120)}, true, 900, 1, 1},
      // Lost, then won: the win is the day's result.
      {"2026-12-29", 1, {Lost(40, 300), Won(700, 200)}, true, 700, 2, 2},
      // Won twice: the first win stands; a later loss changes nothing either.
      {"2026-12-30", 2, {Won(500, 90), Won(1200, 60), Lost(10, 30)}, true, 500, 3, 3},
      // Across the year's end.
      {"2026-12-31", 3, {Won(600, 100)}, true, 600, 4, 4},
      {"2027-01-01", 4, {Won(650, 110)}, true, 650, 5, 5},
      // 2 January missed: the run is broken.
      {"2027-01-03", 0, {Won(300, 140)}, true, 300, 1, 5},
      // A lost deal leaves the day unwon but not over: the run up to yesterday
      // stands while the day may still be won.
      {"2027-01-04", 1, {Lost(20, 400)}, false, 20, 1, 5},
      // The day before was not won: a new run.
      {"2027-01-05", 0, {Won(800, 70)}, true, 800, 1, 5},
  };
  for (const Day& day : days) {
    SCOPED_TRACE(day.date);
    const CalendarDate date = D(day.date);
    EXPECT_EQ(DailyDeal::CurrentStreak(DailyDeal::Load(), date), day.before);
    for (DailyResult r : day.deals) {
      r.date = date;
      DailyDeal::Record(r);
    }
    const auto stored = DailyDeal::Load();
    const auto kept = DailyDeal::ResultOf(stored, date);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->won, day.won);
    EXPECT_EQ(kept->score, day.score);
    EXPECT_EQ(DailyDeal::CurrentStreak(stored, date), day.current);
    EXPECT_EQ(DailyDeal::LongestStreak(stored), day.longest);
    EXPECT_EQ(DailyDeal::StoredLongestStreak(), day.longest);
  }
  // One entry a day, and a day missed ends the run on the day after it.
  EXPECT_EQ(DailyDeal::Load().size(), std::size(days));
  EXPECT_EQ(DailyDeal::CurrentStreak(DailyDeal::Load(), D("2027-01-06")), 1);
  EXPECT_EQ(DailyDeal::CurrentStreak(DailyDeal::Load(), D("2027-01-07")), 0);
}

TEST(DailyDeal, ADamagedRecordIsKeptAsideAndLosesNothingElse) {
  auto e = MakeEngine();
  eng::PlayerPrefs::SetInt("world1wins", 7);
  const std::string damaged = "2026-03-01:W:500:60;2026-02-30:W:1:1;junk;2026-03-02:X:5:5;2026-03-03:W:400:50";
  eng::PlayerPrefs::SetString(DailyDeal::kKey, damaged);
  int bad = 0;
  const auto read = DailyDeal::Parse(damaged, &bad);
  EXPECT_EQ(bad, 3);
  ASSERT_EQ(read.size(), 2u);

  DailyDeal::Record({D("2026-03-04"), true, 650, 80});
  EXPECT_EQ(eng::PlayerPrefs::GetString(DailyDeal::kDamagedKey, ""), damaged);
  EXPECT_EQ(DailyDeal::Format(DailyDeal::Load()), "2026-03-01:W:500:60;2026-03-03:W:400:50;2026-03-04:W:650:80");
  EXPECT_EQ(DailyDeal::CurrentStreak(DailyDeal::Load(), D("2026-03-04")), 2);
  EXPECT_EQ(eng::PlayerPrefs::GetInt("world1wins", 0), 7);

  // A number in place of the list reads as no days, and is kept aside the same way
  // (the first damaged value stays the one kept).
  eng::PlayerPrefs::DeleteKey(DailyDeal::kDamagedKey);
  eng::PlayerPrefs::SetInt(DailyDeal::kKey, 12);
  EXPECT_TRUE(DailyDeal::Load().empty());
  DailyDeal::Record({D("2026-03-05"), false, 30, 90});
  EXPECT_EQ(eng::PlayerPrefs::GetString(DailyDeal::kDamagedKey, ""), "12");
  EXPECT_EQ(DailyDeal::Format(DailyDeal::Load()), "2026-03-05:L:30:90");
}

}  // namespace
