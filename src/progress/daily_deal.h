#pragma once
// The daily deal: one winnable deal a day, the same for every player. The board
// and the seed of its deal come from the calendar date alone, so the deal does not
// depend on the machine, the window, the card set or anything played before.
//
// Its results are kept apart from the worlds', in the preference store under
// "dailyResults": one entry a day, "<YYYY-MM-DD>:<W|L>:<score>:<seconds>"
// separated by ";", oldest first, at most kMaxDays of them. The first win of a day
// is the day's result: playing the day's deal again afterwards changes nothing.
// The longest run of won days is kept beside it ("dailyLongestStreak") so it
// outlasts the list. A damaged entry is left out with a log line; before the list
// is written again, its value as it was is kept under "dailyResultsDamaged".
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace progress {

struct CalendarDate {
  int year = 1970, month = 1, day = 1;

  // "YYYY-MM-DD", a day that exists (2024-02-29 does, 2026-02-30 does not).
  static std::optional<CalendarDate> Parse(std::string_view text);
  // Today on this machine's local calendar.
  static CalendarDate Local();
  static bool IsLeapYear(int year);
  static int DaysInMonth(int year, int month);

  // Days since 1970-01-01 and back, so days can be counted across months and years.
  int64_t DayNumber() const;
  static CalendarDate FromDayNumber(int64_t days);
  CalendarDate Plus(int days) const { return FromDayNumber(DayNumber() + days); }
  // 0 for Monday to 6 for Sunday.
  int Weekday() const;
  std::string ToString() const;

  auto operator<=>(const CalendarDate&) const = default;
};

struct DailyResult {
  CalendarDate date;
  bool won = false;
  int score = 0;
  int seconds = 0;
  bool operator==(const DailyResult&) const = default;
};

class DailyDeal {
 public:
  static constexpr int kBoards = 40;
  static constexpr size_t kMaxDays = 400;
  static const char kKey[];
  static const char kDamagedKey[];
  static const char kLongestStreakKey[];

  static void ResetClassState();

  // The board on screen is the day's deal (set by the title screen's button).
  static bool active;
  // The date the game takes for today (the --date option); none: the local date.
  static std::optional<CalendarDate> dateOverride;
  static CalendarDate Today();

  // What the date alone decides.
  static uint64_t SeedOf(const CalendarDate& date);
  static int BoardOf(const CalendarDate& date);  // 1 to kBoards

  // The stored days, oldest first; damaged entries are left out (and logged).
  static std::vector<DailyResult> Load();
  // Counts a finished daily deal. A day already won keeps its result; a loss
  // gives way to a later win of the same day. Returns the day's result as kept.
  static DailyResult Record(const DailyResult& result);
  static std::optional<DailyResult> ResultOf(const std::vector<DailyResult>& days, const CalendarDate& date);

  // Won days in a row up to `today`; a day not yet won today does not break the
  // run up to yesterday, a day missed before it does.
  static int CurrentStreak(const std::vector<DailyResult>& days, const CalendarDate& today);
  // The longest run of won days in the list.
  static int LongestStreak(const std::vector<DailyResult>& days);
  // The longest run ever, the kept record included.
  static int StoredLongestStreak();

  static std::string Format(const std::vector<DailyResult>& days);
  static std::vector<DailyResult> Parse(const std::string& text, int* damaged = nullptr);

  // What the end-of-level dialog says of a won daily deal.
  static std::string WonMessage(int daysInARow);
};

}  // namespace progress
