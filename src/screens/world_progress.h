#pragma once
// What the world selection shows and decides from the stored progress: the world
// button's texts, the rule that unlocks the next world, the unlock shortcut of a
// locked button, and the page that holds a world.
#include <cstdint>
#include <string>

namespace screens {

namespace world_progress {

constexpr int kWorldsPerPage = 10;
// The worlds the game has: four pages of ten, one board each.
constexpr int kNumberOfWorlds = 40;
// A stored world number outside them (a hand-edited or damaged store) is taken
// as the nearest one.
int ClampWorld(int world);
// Completed clicks on a locked world button before it opens anyway.
constexpr int kUnlockShortcutClicks = 25;

// "BEST:" and the world's best score.
std::string ScoreText(int bestScore);
// "3 plays, 33.33% win": games played, then the share won as a percentage rounded
// to two decimals (halves to even) in its shortest form.
std::string WinningLosingRatioText(int64_t gamesPlayed, float winRatio);
// The number of levels of world w (0 beyond the last world).
int NumberOfLevels(int world);
// Unlocks the world after the last unlocked one when every level of that world
// has stars; at most one world per call, and none past the last world.
void ApplyUnlockRule();
// The shortcut of a locked world button: unlocks every world up to `world` and
// gives the earlier worlds' levels (up to the current level) a star.
void UnlockThrough(int world);
// The page (1-based) that shows the given world; worlds 1 to 10 are on page 1.
int PageOfWorld(int world);

}  // namespace world_progress

}  // namespace screens
