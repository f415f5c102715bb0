/*
 * Checks the world buttons' texts, the rule that unlocks the next world, the shortcut that unlocks
 * many at once, and the page a world is on. The unlock code takes its input from the stored
 * preferences and writes its result back there, so a test stores keys, makes the call and reads
 * keys again. Unlock cases each get a fresh engine, which keeps one case's keys out of the next.
 * Stored numbers at the int limits are included, because adding to them or summing them would
 * overflow.
 */
#include "screens/world_progress.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/prefs/prefs.h"
#include "progress/level_manager.h"
#include "support/test_engine.h"

namespace {

using eng::PlayerPrefs;

TEST(WorldButtonTexts, BestScoreAndPlaysWithTheirShareWon) {
  EXPECT_EQ(screens::world_progress::ScoreText(0), "BEST:0");
  EXPECT_EQ(screens::world_progress::ScoreText(1234), "BEST:1234");
  // Each input is the number of plays and the share won. Shares are rounded to two decimals and
  // trailing zeros are dropped. 1/32 and 3/32 are exact in binary, so 3.125 and 9.375 are true
  // halves: the first goes down to 3.12 and the second up to 9.38, each ending in an even digit.
  const std::vector<std::pair<std::pair<int, float>, std::string>> cases = {
      {{0, 0.0f}, "0 plays, 0% win"},  // none is plural in English
      {{1, 1.0f}, "1 play, 100% win"},
      {{2, 0.5f}, "2 plays, 50% win"},
      {{3, 1.0f / 3}, "3 plays, 33.33% win"},
      {{3, 2.0f / 3}, "3 plays, 66.67% win"},
      {{8, 1.0f / 8}, "8 plays, 12.5% win"},
      {{32, 1.0f / 32}, "32 plays, 3.12% win"},  // 3.125: the half goes to the even digit
      {{32, 3.0f / 32}, "32 plays, 9.38% win"},  // 9.375
  };
  for (auto& [in, text] : cases) EXPECT_EQ(screens::world_progress::WinningLosingRatioText(in.first, in.second), text);
}

// The share is wins over plays, not wins over losses: 1 win and 2 losses give 1/3, shown as
// 33.33%, where 1/2 would show 50%.
TEST(WorldButtonTexts, FromTheStoredStatistics) {
  testing_support::TestEngine t;
  PlayerPrefs::SetInt("world3wins", 1);
  PlayerPrefs::SetInt("world3loses", 2);
  EXPECT_EQ(screens::world_progress::WinningLosingRatioText(progress::LevelManager::GetNumberOfGamesPlayed(3),
                                                            progress::LevelManager::GetWinningLosingRatio(3)),
            "3 plays, 33.33% win");
}

struct UnlockCase {
  const char* name;
  std::vector<std::pair<std::string, int>> stored;
  // An empty optional means that the key must not exist at all, which is stricter than reading as
  // 0.
  std::vector<std::pair<std::string, std::optional<int>>> after;
};

// Builds the star keys for levels 1 up to the given count, "world1_1Stars" onward. Seven is all of
// world 1, so passing 6 leaves the world unfinished.
std::vector<std::pair<std::string, int>> WorldOneStars(int value, int levels = 7) {
  std::vector<std::pair<std::string, int>> v;
  for (int l = 1; l <= levels; ++l) v.push_back({"world1_" + std::to_string(l) + "Stars", value});
  return v;
}

TEST(WorldUnlockRule, Cases) {
  auto seven = WorldOneStars(1);
  auto sevenWithLast = seven;
  sevenWithLast.push_back({"lastUnlockedWorldNumber", 1});
  auto oneZero = seven;
  // Index 3 is level 4, a level in the middle, so a rule that looked only at the first or last
  // level would not pass.
  oneZero[3].second = 0;
  const std::vector<UnlockCase> cases = {
      {"nothing stored unlocks nothing", {}, {{"lastUnlockedWorldNumber", std::nullopt}, {"world2isUnlocked", std::nullopt}}},
      {"seven stars of world 1", sevenWithLast, {{"lastUnlockedWorldNumber", 2}, {"world2isUnlocked", 1}}},
      {"an absent last unlocked world reads as 1", seven, {{"lastUnlockedWorldNumber", 2}}},
      {"six of seven levels", WorldOneStars(1, 6), {{"lastUnlockedWorldNumber", std::nullopt}}},
      {"a level with 0 stars", oneZero, {{"lastUnlockedWorldNumber", std::nullopt}}},
      {"the next visit checks world 2", {{"lastUnlockedWorldNumber", 2}, {"world1_1Stars", 1}},
       {{"lastUnlockedWorldNumber", 2}, {"world3isUnlocked", std::nullopt}}},
      {"nothing past the last world", {{"lastUnlockedWorldNumber", 40}},
       {{"lastUnlockedWorldNumber", 40}, {"world41isUnlocked", std::nullopt}}},
      {"a number past the last world stored earlier is kept", {{"lastUnlockedWorldNumber", 57}},
       {{"lastUnlockedWorldNumber", 57}, {"world58isUnlocked", std::nullopt}}},
      {"a number below 1 reads as 1", [&] {
         // Read as it stands, -5 would make the next world -4, hence the key checked for absence.
         // Read as 1, it finds the seven stars and unlocks world 2.
         auto v = seven;
         v.push_back({"lastUnlockedWorldNumber", -5});
         return v;
       }(),
       {{"lastUnlockedWorldNumber", 2}, {"world-4isUnlocked", std::nullopt}}},
  };
  for (const UnlockCase& c : cases) {
    // A new engine for each case; the checks for absent keys rely on nothing being left from the
    // case before.
    testing_support::TestEngine t;
    for (auto& [k, v] : c.stored) PlayerPrefs::SetInt(k, v);
    screens::world_progress::ApplyUnlockRule();
    for (auto& [k, v] : c.after) {
      // The fallback of -99 is a value no case expects, so an absent key fails here.
      if (v) EXPECT_EQ(PlayerPrefs::GetInt(k, -99), *v) << c.name << ": " << k;
      else EXPECT_FALSE(PlayerPrefs::HasKey(k)) << c.name << ": " << k;
    }
  }
}

// Starting at 5, the first 35 visits reach world 40, and the other 65 must change nothing.
TEST(WorldUnlockRule, VisitsPastTheLevelTableStopAtTheLastWorld) {
  // Worlds 5 on have no level count, so each visit unlocks the next one; a
  // hundred visits must not go past world 40.
  testing_support::TestEngine t;
  PlayerPrefs::SetInt("lastUnlockedWorldNumber", 5);
  for (int visit = 0; visit < 100; ++visit) screens::world_progress::ApplyUnlockRule();
  EXPECT_EQ(PlayerPrefs::GetInt("lastUnlockedWorldNumber"), screens::world_progress::kNumberOfWorlds);
  EXPECT_EQ(PlayerPrefs::GetInt("world40isUnlocked", 0), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("world41isUnlocked"));
}

TEST(WorldUnlockRule, ShortcutUnlocksEveryEarlierWorldAndStarsTheirLevels) {
  testing_support::TestEngine t;
  // Limits how many levels of each earlier world get a star: levels 1 and 2 here, so world1_3Stars
  // stays absent. World 3 is unlocked but gets no stars, as it is the one still to be played.
  progress::LevelManager::levelNo = 2;
  PlayerPrefs::SetInt("world1_1Stars", 3);
  screens::world_progress::UnlockThrough(3);
  EXPECT_EQ(PlayerPrefs::GetInt("lastUnlockedWorldNumber"), 3);
  for (int w : {1, 2, 3}) EXPECT_EQ(PlayerPrefs::GetInt("world" + std::to_string(w) + "isUnlocked"), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("world1_1Stars"), 3) << "stars already earned are kept";
  EXPECT_EQ(PlayerPrefs::GetInt("world2_2Stars"), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("world3_1Stars"));
  EXPECT_FALSE(PlayerPrefs::HasKey("world1_3Stars"));
}

// World numbers stored at the int limits: the games played read in full, and the
// unlock rule stays among the forty worlds (no "world-2147483648isUnlocked").
TEST(WorldButtonTexts, CountsAtTheLargestIntReadInFull) {
  testing_support::TestEngine t;
  PlayerPrefs::SetInt("world3wins", std::numeric_limits<int>::max());
  PlayerPrefs::SetInt("world3loses", std::numeric_limits<int>::max());
  EXPECT_EQ(screens::world_progress::WinningLosingRatioText(progress::LevelManager::GetNumberOfGamesPlayed(3),
                                                            progress::LevelManager::GetWinningLosingRatio(3)),
            "4294967294 plays, 50% win");
}

// The largest int is past the last world and is kept as stored; adding 1 to it would wrap to the
// negative key checked below. The smallest reads as 1, and with world 1 complete it becomes 2.
TEST(WorldUnlockRule, StoredWorldNumbersAtTheLimitsStayAmongTheWorlds) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  const struct {
    int stored;
    std::optional<int> lastAfter;
  } cases[] = {{kMax, kMax}, {kMin, 2}};
  for (const auto& c : cases) {
    testing_support::TestEngine t;
    for (auto& [k, v] : WorldOneStars(1)) PlayerPrefs::SetInt(k, v);
    PlayerPrefs::SetInt("lastUnlockedWorldNumber", c.stored);
    screens::world_progress::ApplyUnlockRule();
    EXPECT_EQ(PlayerPrefs::GetInt("lastUnlockedWorldNumber"), c.lastAfter) << c.stored;
    EXPECT_FALSE(PlayerPrefs::HasKey("world-2147483648isUnlocked")) << c.stored;
    EXPECT_FALSE(PlayerPrefs::HasKey("world41isUnlocked")) << c.stored;
  }
  // A separate engine, so the 40 below comes from UnlockThrough cutting its argument down and not
  // from a number stored in the loop.
  testing_support::TestEngine t;
  screens::world_progress::UnlockThrough(kMax);
  EXPECT_EQ(PlayerPrefs::GetInt("lastUnlockedWorldNumber"), 40);
}

// Ten worlds to a page, rounded up: 10 is on page 1 and 11 on page 2. At the largest int
// 214748364.7 becomes 214748365, which (world + 9) / 10 in int could not reach without overflow.
// Negative numbers also round upward, so the smallest int gives -214748364.
TEST(WorldPages, PageOfTheLastPlayedBoard) {
  const std::vector<std::pair<int, int>> cases = {{1, 1}, {10, 1}, {11, 2}, {12, 2}, {40, 4}, {0, 0},
                                                  {std::numeric_limits<int>::max(), 214748365},
                                                  {std::numeric_limits<int>::min(), -214748364}};
  for (auto [world, page] : cases) EXPECT_EQ(screens::world_progress::PageOfWorld(world), page) << world;
}

}  // namespace
