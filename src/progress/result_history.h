#pragma once
// The last deals the player finished, newest last, kept in the preference store as
// one compact string under "resultHistory": entries "<world>:<W|L>:<score>:<seconds>"
// separated by ";". It is written at the moment a win or a loss is counted, so a
// deal counts once however often it was left and picked up again. At most
// kMaxResults are kept; older ones fall off the front.
//
// Beside it, records that must outlive the bounded list: each scope's longest
// winning streak and best time of a win ("statsLongestStreak", "statsBestTime",
// with the world number after them for a world's own), so a streak or a time
// does not shrink when its deals fall off the list.
//
// A damaged entry (a hand-edited or cut-off value) is skipped with a log line;
// before the list is written again, the value as it was is kept under
// "resultHistoryDamaged", so nothing stored is lost.
#include <optional>
#include <string>
#include <vector>

namespace progress {

struct DealResult {
  int world = 1;
  bool won = false;
  int score = 0;
  int seconds = 0;  // how long the deal was played
  bool operator==(const DealResult&) const = default;
};

class ResultHistory {
 public:
  static constexpr size_t kMaxResults = 100;
  static constexpr int kWorlds = 4;
  static const char kKey[];
  static const char kDamagedKey[];

  // The stored list, oldest first; damaged entries are left out (and logged).
  static std::vector<DealResult> Load();
  // Appends the result and keeps the last kMaxResults; updates the lasting records.
  static void Record(const DealResult& result);

  // The text form, and its reading; `damaged` counts the entries that did not read.
  static std::string Format(const std::vector<DealResult>& results);
  static std::vector<DealResult> Parse(const std::string& text, int* damaged = nullptr);

  // The lasting records of a scope: 0 for every world together, else the world.
  static int StoredLongestStreak(int scope);
  static std::optional<int> StoredBestTime(int scope);
};

}  // namespace progress
