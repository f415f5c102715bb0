#include "screens/world_progress.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "progress/level_manager.h"
#include "engine/text/translation.h"

namespace screens {

namespace world_progress {

using eng::PlayerPrefs;

namespace {
std::string StarsKey(int world, int level) { return fmt::format("world{}_{}Stars", world, level); }
std::string UnlockedKey(int world) { return fmt::format("world{}isUnlocked", world); }
}  // namespace

std::string ScoreText(int bestScore) { return eng::TrFormat("BEST:{}", bestScore); }

int ClampWorld(int world) { return std::clamp(world, 1, kNumberOfWorlds); }

std::string WinningLosingRatioText(int64_t gamesPlayed, float winRatio) {
  // nearbyint rounds halves to even; "{}" prints the shortest form (100, 12.5, 33.33).
  const double percent = std::nearbyint(double(winRatio) * 100.0 * 100.0) / 100.0;
  // One game is "1 play"; none reads as English too: "0 plays".
  return eng::TrNFormat("{} play, {}% win", "{} plays, {}% win", uint64_t(std::max<int64_t>(0, gamesPlayed)),
                        gamesPlayed, percent);
}

int NumberOfLevels(int world) {
  const auto& levels = progress::LevelManager::numberOfLevels;
  return world >= 1 && world <= int(levels.size()) ? levels[size_t(world - 1)] : 0;
}

void ApplyUnlockRule() {
  int w = PlayerPrefs::HasKey("lastUnlockedWorldNumber") ? PlayerPrefs::GetInt("lastUnlockedWorldNumber") : 1;
  if (w < 1) {
    eng::log::Warn("WorldSelectScreenController::UnlockRule stored last unlocked world {} is no world; reading 1", w);
    w = 1;
  }
  // Worlds past the level table have no levels to clear, so each visit would
  // unlock one more, without end. Nothing is unlocked past the last world; a
  // higher number stored earlier is left as it is.
  if (w >= kNumberOfWorlds) return;
  bool cleared = true;
  for (int l = 1; l <= NumberOfLevels(w); ++l) {
    const std::string key = StarsKey(w, l);
    if (!PlayerPrefs::HasKey(key)) cleared = false;
    else cleared = cleared && PlayerPrefs::GetInt(key) > 0;
  }
  if (!cleared) return;
  eng::log::Info("WorldSelectScreenController::UnlockRule world {} unlocked", w + 1);
  PlayerPrefs::SetInt("lastUnlockedWorldNumber", w + 1);
  PlayerPrefs::SetInt(UnlockedKey(w + 1), 1);
}

void UnlockThrough(int world) {
  world = ClampWorld(world);
  for (int b = 1; b < world; ++b) {
    PlayerPrefs::SetInt(UnlockedKey(b), 1);
    for (int c = 1; c <= progress::LevelManager::levelNo; ++c)
      if (!PlayerPrefs::HasKey(StarsKey(b, c))) PlayerPrefs::SetInt(StarsKey(b, c), 1);
  }
  PlayerPrefs::SetInt(UnlockedKey(world), 1);
  PlayerPrefs::SetInt("lastUnlockedWorldNumber", world);
}

int PageOfWorld(int world) {
  // Floor division, so a stored 0 or less gives a page before the first (none);
  // in 64 bits, so that no stored number overflows on the way.
  const int64_t n = int64_t{world} - 1;
  const int64_t q = n >= 0 ? n / kWorldsPerPage : -((-n + kWorldsPerPage - 1) / kWorldsPerPage);
  return int(q + 1);
}

}  // namespace world_progress

}  // namespace screens
