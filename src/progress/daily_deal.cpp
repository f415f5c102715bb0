/*
 * Turns a calendar date into a seed and a board number, and keeps one result a day as a text list
 * in the preferences. CalendarDate counts days through DayNumber and back through FromDayNumber,
 * so streaks step over month and year ends. Load and Record both read the list through Parse,
 * which sorts it, leaves one entry a date and drops the oldest; the streak counts and ResultOf
 * work on such a list. Record merges a new result, writes the list with Format and raises the
 * stored longest streak when it is beaten.
 */
#include "progress/daily_deal.h"

#include <algorithm>
#include <ctime>
#include <limits>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "progress/stored_list.h"
#include "engine/text/translation.h"

namespace progress {

const char DailyDeal::kKey[] = "dailyResults";
const char DailyDeal::kDamagedKey[] = "dailyResultsDamaged";
const char DailyDeal::kLongestStreakKey[] = "dailyLongestStreak";

bool DailyDeal::active = false;
std::optional<CalendarDate> DailyDeal::dateOverride;

// Touches only the two statics; the stored results and the longest streak stay in the preferences.
void DailyDeal::ResetClassState() {
  active = false;
  dateOverride.reset();
}

// ---------------------------------------------------------------- dates

namespace {

// Signs and spaces fail as well as empty text, so a month written "+3" is refused before it is
// read as a number.
bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

// A century year must divide by 400: 2000 and 2024 are leap years, 1900 is not.
bool CalendarDate::IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int CalendarDate::DaysInMonth(int y, int m) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Must come before the table lookup, which m - 1 would otherwise index out of bounds.
  if (m < 1 || m > 12) return 0;
  return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

std::optional<CalendarDate> CalendarDate::Parse(std::string_view t) {
  // The fixed length of ten is tested first, because the two index reads and the substr calls
  // below rely on it.
  if (t.size() != 10 || t[4] != '-' || t[7] != '-') return std::nullopt;
  const std::string_view ys = t.substr(0, 4), ms = t.substr(5, 2), ds = t.substr(8, 2);
  if (!AllDigits(ys) || !AllDigits(ms) || !AllDigits(ds)) return std::nullopt;
  const CalendarDate d{*ReadStoredInt(ys), *ReadStoredInt(ms), *ReadStoredInt(ds)};
  if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > DaysInMonth(d.year, d.month))
    return std::nullopt;
  return d;
}

CalendarDate CalendarDate::Local() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (!localtime_r(&now, &local)) {
    eng::log::Warn("CalendarDate: the local date cannot be read; the daily deal takes the UTC date");
    // With neither clock reading available the default date, 1970-01-01, comes back.
    if (!gmtime_r(&now, &local)) return {};
  }
  // tm_year counts from 1900 and tm_mon from 0.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// Days from 1970-01-01 in the proleptic Gregorian calendar, counted in 400-year
// eras that begin on 1 March, so the leap day falls at an era year's end.
int64_t CalendarDate::DayNumber() const {
  // January and February count as the last months of the year before, so 1970-01-01 has y = 1969,
  // era 4 and yearOfEra 369.
  const int64_t y = int64_t(year) - (month <= 2 ? 1 : 0);
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yearOfEra = y - era * 400;
  // Months run from March as 0, and (153 * m + 2) / 5 gives the days before month m. For 1
  // January, m is 10 and the result 306; dayOfEra is then 135080, and 4 * 146097 + 135080 - 719468
  // = 0.
  const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

// The inverse of DayNumber: day 0 becomes 719468, which is era 4, day 135080, year 369 of the era,
// day 306 of that year, and so 1970-01-01.
CalendarDate CalendarDate::FromDayNumber(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t dayOfEra = z - era * 146097;
  // Takes the leap days out before dividing by 365; without the corrections the last days of a
  // year would slip into the next.
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t mp = (5 * dayOfYear + 2) / 153;
  const int d = int(dayOfYear - (153 * mp + 2) / 5 + 1);
  const int m = int(mp < 10 ? mp + 3 : mp - 9);
  return {int(yearOfEra + era * 400 + (m <= 2 ? 1 : 0)), m, d};
}

int CalendarDate::Weekday() const {
  // 1970-01-01 was a Thursday.
  const int64_t n = DayNumber() + 3;
  // The remainder of a negative number is negative in C++, hence the second step: 1969-12-28 gives
  // n = -1, then 6, a Sunday.
  return int(((n % 7) + 7) % 7);
}

std::string CalendarDate::ToString() const { return fmt::format("{:04}-{:02}-{:02}", year, month, day); }

// ---------------------------------------------------------------- the deal

CalendarDate DailyDeal::Today() { return dateOverride ? *dateOverride : CalendarDate::Local(); }

uint64_t DailyDeal::SeedOf(const CalendarDate& date) {
  // The date as the number YYYYMMDD, mixed (SplitMix64's finaliser) so that
  // neighbouring days get unrelated seeds.
  uint64_t z = uint64_t(date.year) * 10000 + uint64_t(date.month) * 100 + uint64_t(date.day);
  z += 0x9e3779b97f4a7c15ull;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

// Takes the upper 32 bits of the seed; the remainder is 0 to 39, so the board is 1 to 40.
int DailyDeal::BoardOf(const CalendarDate& date) { return 1 + int((SeedOf(date) >> 32) % uint64_t(kBoards)); }

// ---------------------------------------------------------------- the record

namespace {

// Reads an entry such as "2024-03-05:W:1200:95". A negative score is accepted, a negative time is
// not.
std::optional<DailyResult> ParseEntry(std::string_view e) {
  std::string_view fields[4];
  if (!SplitStoredEntry(e, fields)) return std::nullopt;
  const auto date = CalendarDate::Parse(fields[0]);
  const auto score = ReadStoredInt(fields[2]), seconds = ReadStoredInt(fields[3]);
  if (!date || (fields[1] != "W" && fields[1] != "L") || !score || !seconds || *seconds < 0) return std::nullopt;
  return DailyResult{*date, fields[1] == "W", *score, *seconds};
}

// The sort has to be stable: among entries of equal standing for a day the first in the list
// stays. L 100, W 300, W 500 of one day leave W 300.
void SortAndTrim(std::vector<DailyResult>& days) {
  std::stable_sort(days.begin(), days.end(), [](const DailyResult& a, const DailyResult& b) { return a.date < b.date; });
  // One entry a day: a won entry of a day stands over any other of it.
  std::vector<DailyResult> out;
  for (const DailyResult& r : days) {
    if (!out.empty() && out.back().date == r.date) {
      if (!out.back().won && r.won) out.back() = r;
      continue;
    }
    out.push_back(r);
  }
  // The list is in date order here, so cutting from the front drops the oldest days.
  if (out.size() > DailyDeal::kMaxDays) out.erase(out.begin(), out.end() - std::ptrdiff_t(DailyDeal::kMaxDays));
  days = std::move(out);
}

}  // namespace

std::string DailyDeal::Format(const std::vector<DailyResult>& days) {
  std::string out;
  for (const DailyResult& r : days) {
    if (!out.empty()) out += ';';
    out += fmt::format("{}:{}:{}:{}", r.date.ToString(), r.won ? 'W' : 'L', r.score, r.seconds);
  }
  return out;
}

// Entries that SortAndTrim drops as duplicates or as too old are not counted in damaged.
std::vector<DailyResult> DailyDeal::Parse(const std::string& text, int* damaged) {
  int bad = 0;
  std::vector<DailyResult> out = SplitStoredList<DailyResult>(text, ParseEntry, bad);
  SortAndTrim(out);
  if (damaged) *damaged = bad;
  return out;
}

std::vector<DailyResult> DailyDeal::Load() {
  return LoadStoredList<DailyResult>("DailyDeal", kKey, "days", Parse);
}

std::optional<DailyResult> DailyDeal::ResultOf(const std::vector<DailyResult>& days, const CalendarDate& date) {
  for (const DailyResult& r : days)
    if (r.date == date) return r;
  return std::nullopt;
}

DailyResult DailyDeal::Record(const DailyResult& result) {
  std::vector<DailyResult> days = ReadStoredListToRewrite<DailyResult>("DailyDeal", kKey, kDamagedKey, Parse);
  const std::optional<DailyResult> kept = ResultOf(days, result.date);
  if (kept && kept->won) {
    eng::log::Info("DailyDeal: {} is already won ({} points); this result is not counted", result.date.ToString(),
                   kept->score);
    return *kept;
  }
  days.push_back(result);
  SortAndTrim(days);
  eng::PlayerPrefs::SetString(kKey, Format(days));
  // The stored record is only raised, so a long run that has been trimmed from the list does not
  // lower it.
  const int longest = LongestStreak(days);
  if (longest > StoredLongestStreak()) eng::PlayerPrefs::SetInt(kLongestStreakKey, longest);
  return *ResultOf(days, result.date);
}

int DailyDeal::CurrentStreak(const std::vector<DailyResult>& days, const CalendarDate& today) {
  auto wonOn = [&](const CalendarDate& d) {
    const auto r = ResultOf(days, d);
    return r && r->won;
  };
  // A loss today is treated like a day not played: with wins on the 2nd to the 4th and a loss on
  // the 5th, the streak on the 5th is 3.
  CalendarDate day = wonOn(today) ? today : today.Plus(-1);
  int run = 0;
  while (wonOn(day)) {
    ++run;
    day = day.Plus(-1);
  }
  return run;
}

// Relies on the list being in date order with one entry a day, as SortAndTrim leaves it.
int DailyDeal::LongestStreak(const std::vector<DailyResult>& days) {
  int best = 0, run = 0;
  // Adding 1 to this cannot overflow, and the sum matches no real day, so the first win starts a
  // run of 1.
  int64_t last = std::numeric_limits<int64_t>::min();
  for (const DailyResult& r : days) {
    if (!r.won) {
      run = 0;
      continue;
    }
    const int64_t n = r.date.DayNumber();
    run = n == last + 1 ? run + 1 : 1;
    last = n;
    best = std::max(best, run);
  }
  return best;
}

int DailyDeal::StoredLongestStreak() { return std::max(eng::PlayerPrefs::GetInt(kLongestStreakKey, 0), 0); }

// The plural form is chosen by an unsigned count, so a negative number is raised to 0 for it.
std::string DailyDeal::WonMessage(int daysInARow) {
  return eng::TrNFormat("Daily deal won — {} day in a row", "Daily deal won — {} days in a row",
                        uint64_t(std::max(daysInARow, 0)), daysInARow);
}

}  // namespace progress
