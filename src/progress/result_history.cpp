/*
 * Turns finished deals into one compact text and back, and keeps the longest streaks and best
 * times under keys of their own. Record reads the stored list, appends the deal, trims and writes
 * it, then compares the outcome with the lasting records of scope 0 and of the deal's world. Load
 * and Record share Parse, so showing and rewriting accept the same entries.
 */
#include "progress/result_history.h"

#include <algorithm>
#include <limits>
#include <string_view>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "progress/stored_list.h"

namespace progress {

const char ResultHistory::kKey[] = "resultHistory";
const char ResultHistory::kDamagedKey[] = "resultHistoryDamaged";

namespace {

constexpr char kLongestStreakKey[] = "statsLongestStreak";
constexpr char kBestTimeKey[] = "statsBestTime";

// Scope 0 gives the bare key; scope 3 gives "statsLongestStreak3".
std::string ScopeKey(const char* base, int scope) {
  std::string key = base;
  if (scope > 0) key += std::to_string(scope);
  return key;
}

// "2:W:1500:90" reads as world 2, won, score 1500, 90 seconds. World 5, a lower-case "w", a
// negative time or a missing field rejects the whole entry, while a negative score is accepted.
std::optional<DealResult> ParseEntry(std::string_view e) {
  std::string_view fields[4];
  if (!SplitStoredEntry(e, fields)) return std::nullopt;
  const auto world = ReadStoredInt(fields[0]), score = ReadStoredInt(fields[2]), seconds = ReadStoredInt(fields[3]);
  if (!world || *world < 1 || *world > ResultHistory::kWorlds) return std::nullopt;
  if (fields[1] != "W" && fields[1] != "L") return std::nullopt;
  if (!score || !seconds || *seconds < 0) return std::nullopt;
  return DealResult{*world, fields[1] == "W", *score, *seconds};
}

// Wins in a row at the end of the list, within the scope.
int TrailingWins(const std::vector<DealResult>& list, int scope) {
  int run = 0;
  for (auto it = list.rbegin(); it != list.rend(); ++it) {
    if (scope > 0 && it->world != scope) continue;
    if (!it->won) break;
    ++run;
  }
  return run;
}

}  // namespace

std::string ResultHistory::Format(const std::vector<DealResult>& results) {
  std::string out;
  for (const DealResult& r : results) {
    if (!out.empty()) out += ';';
    // Appended piece by piece: GCC 12 reports a false overlap (its bug 105651) for
    // a literal added to a temporary string.
    out += std::to_string(r.world);
    out += r.won ? ":W:" : ":L:";
    out += std::to_string(r.score);
    out += ':';
    out += std::to_string(r.seconds);
  }
  return out;
}

std::vector<DealResult> ResultHistory::Parse(const std::string& text, int* damaged) {
  int bad = 0;
  std::vector<DealResult> out = SplitStoredList<DealResult>(text, ParseEntry, bad);
  // A list made longer by hand keeps its newest entries.
  if (out.size() > kMaxResults) out.erase(out.begin(), out.end() - kMaxResults);
  if (damaged) *damaged = bad;
  return out;
}

std::vector<DealResult> ResultHistory::Load() {
  return LoadStoredList<DealResult>("ResultHistory", kKey, "results", Parse);
}

void ResultHistory::Record(const DealResult& result) {
  // This read sets a damaged value aside, so it has to come before SetString overwrites the key.
  std::vector<DealResult> list = ReadStoredListToRewrite<DealResult>("ResultHistory", kKey, kDamagedKey, Parse);
  list.push_back(result);
  if (list.size() > kMaxResults) list.erase(list.begin(), list.end() - kMaxResults);
  eng::PlayerPrefs::SetString(kKey, Format(list));

  for (int scope : {0, result.world}) {
    // The new deal is already in the list. A loss therefore gives 0, which cannot exceed a stored
    // streak, and needs no case of its own.
    const int streak = TrailingWins(list, scope);
    if (streak > StoredLongestStreak(scope)) eng::PlayerPrefs::SetInt(ScopeKey(kLongestStreakKey, scope), streak);
    if (result.won) {
      const std::optional<int> best = StoredBestTime(scope);
      if (!best || result.seconds < *best)
        eng::PlayerPrefs::SetInt(ScopeKey(kBestTimeKey, scope), result.seconds);
    }
  }
}

int ResultHistory::StoredLongestStreak(int scope) {
  const int v = eng::PlayerPrefs::GetInt(ScopeKey(kLongestStreakKey, scope), 0);
  return std::max(v, 0);
}

// A missing and a negative value both mean no record, while 0 seconds is a valid time; the
// optional keeps the two apart.
std::optional<int> ResultHistory::StoredBestTime(int scope) {
  const std::string key = ScopeKey(kBestTimeKey, scope);
  if (!eng::PlayerPrefs::HasKey(key)) return std::nullopt;
  const int v = eng::PlayerPrefs::GetInt(key, -1);
  if (v < 0) return std::nullopt;
  return v;
}

}  // namespace progress
