/*
 * Checks how LevelManager keeps each world's best score, wins and losses in PlayerPrefs, and how
 * its static selection fields relate to that store. Each test first makes an engine, since the
 * store and the statics start afresh with it, and then calls the static methods directly without
 * running a frame. Raw keys are checked beside the getters, because a getter may read a bad stored
 * value as 0 while the store still holds it. The last test opens two engines in turn over one file
 * to separate what persists from what is reset.
 */
#include "progress/level_manager.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "app/game_engine.h"

namespace {

using eng::PlayerPrefs;

// The engine must be held for as long as the test uses PlayerPrefs. A path is passed only by the
// restart test, which needs the store to outlive one engine.
std::unique_ptr<eng::Engine> MakeEngine(std::filesystem::path prefsFile = {}) {
  eng::EngineOptions o;
  o.clock = std::make_shared<eng::ManualClock>();
  o.prefsFile = std::move(prefsFile);
  return app::MakeGameEngine(app::GameEngineOptions(std::move(o), false));
}

// One row: seed the store, run act, then compare the raw keys and what the getters say.
struct StatsCase {
  const char* name;
  std::vector<std::pair<std::string, int>> stored;  // the store before the action
  std::function<void()> act;
  std::vector<std::pair<std::string, std::optional<int>>> keys;  // nullopt: must be absent
  // These are the getters' answers for world 1, even in a row whose action touches another world.
  int best, wins, loses;
  // Wins over games played, and 0 when no game was played: 3 wins and 1 loss give 0.75.
  float ratio;
};

TEST(LevelManagerStats, CasesOverAFreshStore) {
  // Negative stored values read as 0 but are replaced only when their own key is written. With
  // wins at -4 and loses at -1, a loss takes loses from 0 to 1, while wins stays -4 in the store
  // and reads 0, so the ratio is 0 over 1.
  const std::vector<StatsCase> cases = {
      {"never played", {}, [] {}, {{"world1", std::nullopt}, {"world1wins", std::nullopt}}, 0, 0, 0, 0.0f},
      {"equal best score is kept",
       {{"world1", 500}},
       [] { progress::LevelManager::SaveIfHighScore(1, 500); },
       {{"world1", 500}},
       500,
       0,
       0,
       0.0f},
      {"higher best score replaces",
       {{"world1", 500}},
       [] { progress::LevelManager::SaveIfHighScore(1, 501); },
       {{"world1", 501}},
       501,
       0,
       0,
       0.0f},
      {"negative score over nothing is not stored",
       {},
       [] { progress::LevelManager::SaveIfHighScore(1, -5); },
       {{"world1", std::nullopt}},
       0,
       0,
       0,
       0.0f},
      {"negative stored best reads 0 and is replaced",
       {{"world1", -20}},
       [] { progress::LevelManager::SaveIfHighScore(1, 1); },
       {{"world1", 1}},
       1,
       0,
       0,
       0.0f},
      {"first win", {}, [] { progress::LevelManager::AddWinningGame(1); }, {{"world1wins", 1}}, 0, 1, 0, 1.0f},
      {"second win",
       {},
       [] {
         // The second call has to build on the count stored by the first, going from 1 to 2.
         progress::LevelManager::AddWinningGame(1);
         progress::LevelManager::AddWinningGame(1);
       },
       {{"world1wins", 2}},
       0,
       2,
       0,
       1.0f},
      {"zero count counts as absent",
       {{"world1wins", 0}},
       [] { progress::LevelManager::AddWinningGame(1); },
       {{"world1wins", 1}},
       0,
       1,
       0,
       1.0f},
      {"negative counts read 0 and restart at 1",
       {{"world1wins", -4}, {"world1loses", -1}},
       [] { progress::LevelManager::AddLosingGame(1); },
       {{"world1wins", -4}, {"world1loses", 1}},
       0,
       0,
       1,
       0.0f},
      {"ratio of three wins and a loss", {{"world1wins", 3}, {"world1loses", 1}}, [] {}, {}, 0, 3, 1, 0.75f},
      {"worlds are kept apart",
       {{"world1wins", 2}},
       [] {
         // World 2 gains a loss and a best of 90, yet world 1 must still show 2 wins, no losses
         // and a best of 0.
         progress::LevelManager::AddLosingGame(2);
         progress::LevelManager::SaveIfHighScore(2, 90);
       },
       {{"world2loses", 1}, {"world2", 90}, {"world1loses", std::nullopt}},
       0,
       2,
       0,
       1.0f},
  };

  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new engine for each row gives an empty store, so no row sees the keys of the one before.
    auto engine = MakeEngine();
    for (const auto& [k, v] : c.stored) PlayerPrefs::SetInt(k, v);
    c.act();
    for (const auto& [k, v] : c.keys) {
      SCOPED_TRACE(k);
      // Presence is checked apart from the value, since a getter's 0 cannot tell a missing key
      // from a stored zero. A mismatch ends the whole test, leaving the later rows unrun.
      ASSERT_EQ(PlayerPrefs::HasKey(k), v.has_value());
      if (v) {
        EXPECT_EQ(PlayerPrefs::GetInt(k, 12345), *v);
      }
    }
    EXPECT_EQ(progress::LevelManager::GetBestScore(1), c.best);
    EXPECT_EQ(progress::LevelManager::GetNumberOfWins(1), c.wins);
    EXPECT_EQ(progress::LevelManager::GetNumberOfLoses(1), c.loses);
    EXPECT_EQ(progress::LevelManager::GetNumberOfGamesPlayed(1), c.wins + c.loses);
    EXPECT_FLOAT_EQ(progress::LevelManager::GetWinningLosingRatio(1), c.ratio);
  }
}

// Counts at the largest int (a long life, or a hand-edited store): games played
// are summed in 64 bits and a count stops at its maximum instead of wrapping.
TEST(LevelManagerStats, CountsAtTheLargestIntNeitherWrapNorOverflow) {
  constexpr int kMax = std::numeric_limits<int>::max();
  auto engine = MakeEngine();
  PlayerPrefs::SetInt("world1wins", kMax);
  PlayerPrefs::SetInt("world1loses", kMax);
  // Widening before the multiplication keeps the expected 4294967294 from overflowing in the test
  // itself.
  EXPECT_EQ(progress::LevelManager::GetNumberOfGamesPlayed(1), int64_t{kMax} * 2);
  EXPECT_FLOAT_EQ(progress::LevelManager::GetWinningLosingRatio(1), 0.5f);
  // Both counts are already full, so one more game of either kind must leave them where they are.
  progress::LevelManager::AddWinningGame(1);
  progress::LevelManager::AddLosingGame(1);
  EXPECT_EQ(PlayerPrefs::GetInt("world1wins"), kMax);
  EXPECT_EQ(PlayerPrefs::GetInt("world1loses"), kMax);
  // One below the maximum still counts up, which shows that the cap does not take hold a step
  // early.
  PlayerPrefs::SetInt("world1wins", kMax - 1);
  progress::LevelManager::AddWinningGame(1);
  EXPECT_EQ(PlayerPrefs::GetInt("world1wins"), kMax);
}

TEST(LevelManagerStats, BackgroundIndexAndRandomSwitch) {
  {
    // The inner block ends this engine before the next one is made, so the second part starts with
    // an empty store and the field back at -1.
    auto engine = MakeEngine();
    // With nothing stored and the field untouched, the getter answers -1 for no choice.
    EXPECT_EQ(progress::LevelManager::GetCurrentBacgrkoundTextureIndex(), -1);
    progress::LevelManager::currentBackgroundTextureIndex = 4;  // set earlier in this run, nothing stored
    EXPECT_EQ(progress::LevelManager::GetCurrentBacgrkoundTextureIndex(), 4);
    progress::LevelManager::SetCurrentBacgrkoundTextureIndex(2);
    EXPECT_EQ(PlayerPrefs::GetInt("currentBacgrkoundTextureIndex", 99), 2);

    progress::LevelManager::SetUseRandomAlgorihm(true);
    EXPECT_TRUE(progress::LevelManager::shouldDoRandomAlgorithm);
    EXPECT_EQ(PlayerPrefs::GetInt("shouldDoRandomAlgorithm", 99), 1);
    progress::LevelManager::SetUseRandomAlgorihm(false);
    EXPECT_FALSE(progress::LevelManager::shouldDoRandomAlgorithm);
    // Switching off stores an explicit 0 instead of removing the key; a missing key would read 99
    // here.
    EXPECT_EQ(PlayerPrefs::GetInt("shouldDoRandomAlgorithm", 99), 0);
  }
  // A stored choice wins over the field.
  auto engine = MakeEngine();
  PlayerPrefs::SetInt("currentBacgrkoundTextureIndex", 3);
  // This must come before the getter is called, because the getter copies the stored 3 into the
  // field, as the last check shows.
  EXPECT_EQ(progress::LevelManager::currentBackgroundTextureIndex, -1);
  EXPECT_EQ(progress::LevelManager::GetCurrentBacgrkoundTextureIndex(), 3);
  EXPECT_EQ(progress::LevelManager::currentBackgroundTextureIndex, 3);
}

// The statistics live on disk across runs; the selection starts over with each run.
TEST(LevelManagerStats, StatisticsSurviveARestartSelectionDoesNot) {
  // The random number in the name keeps test runs at the same time from sharing a directory.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("tripeaks_progress_" + std::to_string(std::random_device{}()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto file = dir / "prefs.json";
  {
    auto engine = MakeEngine(file);
    progress::LevelManager::AddWinningGame(3);
    progress::LevelManager::AddWinningGame(3);
    progress::LevelManager::AddLosingGame(3);
    progress::LevelManager::SaveIfHighScore(3, 740);
    progress::LevelManager::SetCurrentBacgrkoundTextureIndex(5);
    progress::LevelManager::SetUseRandomAlgorihm(true);
    // The selection fields get values unlike their starting ones, such as 3 against -1 and false
    // against true, so that the second engine's checks can detect a reset.
    progress::LevelManager::worldNumber = 3;
    progress::LevelManager::boardName = "B3";
    progress::LevelManager::cardSetName = "CardSetSVG";
    progress::LevelManager::doQuickGame = true;
    progress::LevelManager::hasSkippedRightToTheGameScreen = false;
    // Writes the store out before this engine ends and the next one reads the same file.
    PlayerPrefs::Save();
  }
  {
    auto engine = MakeEngine(file);
    EXPECT_EQ(progress::LevelManager::worldNumber, -1);
    EXPECT_EQ(progress::LevelManager::levelNo, -1);
    EXPECT_TRUE(progress::LevelManager::boardName.empty());
    EXPECT_TRUE(progress::LevelManager::cardSetName.empty());
    // The switch was stored as 1, as the last check in this block confirms, but a new engine does
    // not load it into the field.
    EXPECT_FALSE(progress::LevelManager::shouldDoRandomAlgorithm);
    EXPECT_FALSE(progress::LevelManager::doQuickGame);
    EXPECT_TRUE(progress::LevelManager::hasSkippedRightToTheGameScreen);
    // Checked ahead of GetCurrentBacgrkoundTextureIndex below, which would fill the field with the
    // stored 5.
    EXPECT_EQ(progress::LevelManager::currentBackgroundTextureIndex, -1);

    EXPECT_EQ(progress::LevelManager::GetNumberOfWins(3), 2);
    EXPECT_EQ(progress::LevelManager::GetNumberOfLoses(3), 1);
    EXPECT_EQ(progress::LevelManager::GetNumberOfGamesPlayed(3), 3);
    EXPECT_FLOAT_EQ(progress::LevelManager::GetWinningLosingRatio(3), 2.0f / 3.0f);
    EXPECT_EQ(progress::LevelManager::GetBestScore(3), 740);
    EXPECT_EQ(progress::LevelManager::GetCurrentBacgrkoundTextureIndex(), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("shouldDoRandomAlgorithm", 0), 1);
  }
  // Both engines are gone by now, so neither still uses the file. The checks above are all
  // EXPECTs, so a failed one does not skip this cleanup.
  std::filesystem::remove_all(dir);
}

}  // namespace
