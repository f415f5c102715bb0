/*
 * Merges the result list, the per-world counts and the lasting records into the figures for one
 * scope. ReadStored gathers the stored numbers, and Compute works from its arguments alone,
 * without touching the preference store. Compute filters the list by scope first; the counts,
 * times, streaks and recent results then all come from that filtered list, which must be oldest
 * first.
 */
#include "progress/statistics.h"

#include <algorithm>
#include <cmath>

#include "progress/level_manager.h"

namespace progress {

// The scope must lie in 0 to kWorlds, as it indexes stored.worlds below.
StatisticsFigures Statistics::Compute(const std::vector<DealResult>& history, const Stored& stored, int scope) {
  StatisticsFigures f;
  std::vector<DealResult> mine;
  for (const DealResult& r : history)
    if (scope == 0 || r.world == scope) mine.push_back(r);

  // The counts, world by world: the stored ones, or the list's where the store
  // holds fewer (a store that lost them). Summed after, so one world's old
  // counts do not hide another world's listed deals.
  int64_t wins = 0, loses = 0;
  int best = 0;
  for (int w = 1; w <= ResultHistory::kWorlds; ++w) {
    if (scope != 0 && w != scope) continue;
    int64_t listWins = 0, listLoses = 0;
    int listBest = 0;
    for (const DealResult& r : mine) {
      if (r.world != w) continue;
      (r.won ? listWins : listLoses) += 1;
      if (r.won) listBest = std::max(listBest, r.score);
    }
    const WorldCounts& c = stored.worlds[size_t(w - 1)];
    // The larger of the two, not their sum, since a listed deal is normally counted in the store
    // as well: 40 stored and 12 listed wins give 40, and 0 stored with 12 listed give 12.
    wins += std::max<int64_t>(c.wins, listWins);
    loses += std::max<int64_t>(c.loses, listLoses);
    best = std::max({best, c.bestScore, listBest});
  }
  f.won = wins;
  f.played = wins + loses;
  f.winRate = f.played > 0 ? float(double(f.won) / double(f.played)) : 0.0f;
  f.bestScore = best;

  // Times of the wins.
  const WorldCounts& records = scope == 0 ? stored.all : stored.worlds[size_t(scope - 1)];
  f.bestTime = records.bestTime;
  int64_t total = 0, counted = 0;
  for (const DealResult& r : mine) {
    if (!r.won) continue;
    total += r.seconds;
    ++counted;
    if (!f.bestTime || r.seconds < *f.bestTime) f.bestTime = r.seconds;
  }
  // Wins of 60 and 61 seconds average 60.5 and round to 61. Without a listed win the field stays
  // empty.
  if (counted > 0) f.averageTime = int(std::llround(double(total) / double(counted)));

  // Streaks.
  int run = 0, longest = 0;
  // The run left after the newest deal is the current streak: W, W, L, W gives a current streak of
  // 1 and a longest of 2.
  for (const DealResult& r : mine) {
    run = r.won ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  f.currentStreak = run;
  f.longestStreak = std::max(longest, records.longestStreak);

  // Subtracts only when the list is longer, as an unsigned difference would wrap: 45 deals start
  // at index 15.
  const size_t from = mine.size() > kChartResults ? mine.size() - kChartResults : 0;
  f.recent.assign(mine.begin() + std::ptrdiff_t(from), mine.end());
  return f;
}

Statistics::Stored Statistics::ReadStored() {
  Stored s;
  for (int w = 1; w <= ResultHistory::kWorlds; ++w) {
    WorldCounts& c = s.worlds[size_t(w - 1)];
    c.wins = LevelManager::GetNumberOfWins(w);
    c.loses = LevelManager::GetNumberOfLoses(w);
    c.bestScore = LevelManager::GetBestScore(w);
    c.longestStreak = ResultHistory::StoredLongestStreak(w);
    c.bestTime = ResultHistory::StoredBestTime(w);
  }
  s.all.longestStreak = ResultHistory::StoredLongestStreak(0);
  s.all.bestTime = ResultHistory::StoredBestTime(0);
  return s;
}

}  // namespace progress
