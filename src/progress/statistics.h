#pragma once
// The figures of the statistics screen, for every world together and for each
// world. Deals played and won and the best score come from the per-world counts
// the game has always kept (the result list is bounded, the counts are not);
// times and streaks come from the result list and its lasting records.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "progress/result_history.h"

namespace progress {

struct StatisticsFigures {
  int64_t played = 0;
  int64_t won = 0;
  float winRate = 0;  // 0 to 1; 0 when nothing was played
  int bestScore = 0;
  std::optional<int> bestTime;     // seconds; none before a first win
  std::optional<int> averageTime;  // of the wins in the result list, rounded
  int currentStreak = 0;
  int longestStreak = 0;
  std::vector<DealResult> recent;  // the scope's last results, oldest first (at most kChartResults)
};

class Statistics {
 public:
  static constexpr size_t kChartResults = 30;

  // What the counts of one world say.
  struct WorldCounts {
    int wins = 0, loses = 0, bestScore = 0;
    int longestStreak = 0;          // the lasting record (0: none)
    std::optional<int> bestTime;    // the lasting record
  };
  struct Stored {
    std::array<WorldCounts, ResultHistory::kWorlds> worlds;
    WorldCounts all;  // only its lasting records are read
  };

  // scope 0: every world together; 1 to kWorlds: that world.
  static StatisticsFigures Compute(const std::vector<DealResult>& history, const Stored& stored, int scope);
  // From the preference store.
  static Stored ReadStored();
};

}  // namespace progress
