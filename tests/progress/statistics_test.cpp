#include "progress/statistics.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game_engine.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "progress/level_manager.h"
#include "progress/result_history.h"

namespace {

using eng::PlayerPrefs;
using progress::DealResult;
using progress::ResultHistory;
using progress::Statistics;

std::unique_ptr<eng::Engine> MakeEngine() {
  eng::EngineOptions o;
  o.clock = std::make_shared<eng::ManualClock>();
  return app::MakeGameEngine(app::GameEngineOptions(std::move(o), false));
}

DealResult W(int world, int score, int seconds) { return {world, true, score, seconds}; }
DealResult L(int world, int score, int seconds) { return {world, false, score, seconds}; }

// Plays the results through the game's own recording, as the board does at each
// win and loss, and reads the table back from the store.
void Play(const std::vector<DealResult>& results) {
  for (const DealResult& r : results) {
    if (r.won) {
      progress::LevelManager::AddWinningGame(r.world);
      progress::LevelManager::SaveIfHighScore(r.world, r.score);
    } else {
      progress::LevelManager::AddLosingGame(r.world);
    }
    ResultHistory::Record(r);
  }
}

struct Expect {
  int scope;
  int64_t played, won;
  float winRate;
  int best;
  std::optional<int> bestTime, averageTime;
  int current, longest;
};

TEST(Statistics, TableOverScriptedResults) {
  auto e = MakeEngine();
  // World 1: W W L W W W; world 2: W L W interleaved; world 3 loses only.
  Play({W(1, 500, 100), W(2, 300, 60), W(1, 700, 80), L(2, 40, 200), L(1, 10, 300), W(1, 650, 91),
        L(3, -5, 50), W(2, 320, 70), W(1, 400, 120), W(1, 900, 75)});
  const auto history = ResultHistory::Load();
  ASSERT_EQ(history.size(), 10u);
  const Statistics::Stored stored = Statistics::ReadStored();
  const std::vector<Expect> table = {
      // All worlds: the loss in world 3 breaks the run of wins in the others.
      {0, 10, 7, 0.7f, 900, 60, 85, 3, 3},
      {1, 6, 5, 5 / 6.0f, 900, 75, 93, 3, 3},
      {2, 3, 2, 2 / 3.0f, 320, 60, 65, 1, 1},
      {3, 1, 0, 0.0f, 0, std::nullopt, std::nullopt, 0, 0},
      {4, 0, 0, 0.0f, 0, std::nullopt, std::nullopt, 0, 0},
  };
  for (const Expect& x : table) {
    SCOPED_TRACE("scope " + std::to_string(x.scope));
    const auto f = Statistics::Compute(history, stored, x.scope);
    EXPECT_EQ(f.played, x.played);
    EXPECT_EQ(f.won, x.won);
    EXPECT_NEAR(f.winRate, x.winRate, 1e-6);
    EXPECT_EQ(f.bestScore, x.best);
    EXPECT_EQ(f.bestTime, x.bestTime);
    EXPECT_EQ(f.averageTime, x.averageTime);
    EXPECT_EQ(f.currentStreak, x.current);
    EXPECT_EQ(f.longestStreak, x.longest);
    EXPECT_EQ(int64_t(f.recent.size()), x.played);
  }
}

// The list keeps its last 100; the streak and best time of deals that fell off
// stay, and counts kept before the list existed still count.
TEST(Statistics, BoundedListKeepsItsRecords) {
  auto e = MakeEngine();
  PlayerPrefs::SetInt("world1wins", 40);  // from before the list
  PlayerPrefs::SetInt("world1loses", 7);
  std::vector<DealResult> run;
  for (int i = 0; i < 12; ++i) run.push_back(W(1, 100 + i, i == 3 ? 20 : 200));
  run.push_back(L(1, 0, 30));
  for (int i = 0; i < 100; ++i) run.push_back(i % 2 ? W(1, 50, 300) : L(1, 0, 30));
  Play(run);
  const auto history = ResultHistory::Load();
  ASSERT_EQ(history.size(), ResultHistory::kMaxResults);
  EXPECT_EQ(history.front(), L(1, 0, 30));
  EXPECT_EQ(history.back(), W(1, 50, 300));
  const auto f = Statistics::Compute(history, Statistics::ReadStored(), 1);
  EXPECT_EQ(f.won, 40 + 12 + 50);
  EXPECT_EQ(f.played, 40 + 7 + 113);
  EXPECT_EQ(f.longestStreak, 12);
  EXPECT_EQ(f.bestTime, 20);
  EXPECT_EQ(f.averageTime, 300);  // of the wins still listed
  EXPECT_EQ(f.currentStreak, 1);
  ASSERT_EQ(f.recent.size(), Statistics::kChartResults);
  EXPECT_EQ(f.recent.back(), history.back());
  EXPECT_EQ(f.recent.front(), history[ResultHistory::kMaxResults - Statistics::kChartResults]);
}

// A damaged value: what reads is used, the rest is skipped, and the value as it
// was is kept aside before the list is written again.
TEST(Statistics, DamagedListIsReadAroundAndKept) {
  auto e = MakeEngine();
  const std::string damaged = "1:W:500:90;junk;5:W:1:1;2:X:3:4;1:L:7;2:L:30:-1;2:L:30:40;;3:W:99999999999:1";
  int bad = 0;
  EXPECT_EQ(ResultHistory::Parse(damaged, &bad), (std::vector<DealResult>{W(1, 500, 90), L(2, 30, 40)}));
  EXPECT_EQ(bad, 7);
  PlayerPrefs::SetString(ResultHistory::kKey, damaged);
  EXPECT_EQ(ResultHistory::Load().size(), 2u);
  ResultHistory::Record(W(3, 200, 60));
  EXPECT_EQ(PlayerPrefs::GetString(ResultHistory::kDamagedKey), damaged);
  EXPECT_EQ(PlayerPrefs::GetString(ResultHistory::kKey), "1:W:500:90;2:L:30:40;3:W:200:60");
  // A value of the wrong type reads as an empty list and is kept the same way.
  PlayerPrefs::DeleteKey(ResultHistory::kDamagedKey);
  PlayerPrefs::SetInt(ResultHistory::kKey, 12);
  EXPECT_TRUE(ResultHistory::Load().empty());
  ResultHistory::Record(L(2, 5, 6));
  EXPECT_EQ(PlayerPrefs::GetString(ResultHistory::kDamagedKey), "12");
  EXPECT_EQ(PlayerPrefs::GetString(ResultHistory::kKey), "2:L:5:6");
  EXPECT_EQ(ResultHistory::Format(ResultHistory::Parse(ResultHistory::Format({L(4, -12, 0)}))), "4:L:-12:0");
}

}  // namespace
