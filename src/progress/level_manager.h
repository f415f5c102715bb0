#pragma once
// The player's current selection (world, level, board, card set, kind of deal),
// kept in class-level fields for the whole run, and the per-world statistics and
// best scores kept in the preference store. A LevelManager component may also sit
// in a scene: it registers itself as the instance and runs the win routine.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class GameObject;
}

namespace progress {

class LevelManager : public eng::Component {
 public:
  // Back to the values of a fresh start (each new engine).
  static void ResetClassState();
  // ---- the selection (class-level; reset to these values by each new engine) ----
  static int worldNumber;                       // current world, 1-based; -1 = none yet
  static int levelNo;                           // current level within the world; -1 = none
  static std::array<int, 4> numberOfLevels;     // levels of worlds 1 to 4
  static std::string boardName;                 // board screen to load: "B" + world number
  static std::string cardSetName;               // card set template to load
  static bool shouldDoRandomAlgorithm;          // random deal instead of a solvable one
  static bool doQuickGame;                      // quick game from the title screen
  static bool hasSkippedRightToTheGameScreen;   // board entered without the card set screen
  static int currentBackgroundTextureIndex;     // -1 = the card set's own background
  static eng::Ref<LevelManager> mInstance;      // the component registered last

  static LevelManager* GetInstance();

  // ---- statistics (preference store) ----
  // The board screen of a world: "B" and its number.
  static std::string BoardNameOf(int worldNumber);
  static int GetBestScore(int worldNumber);
  static void SaveIfHighScore(int worldNumber, int newScore);
  static void AddWinningGame(int worldNumber);
  static void AddLosingGame(int worldNumber);
  static int GetNumberOfWins(int worldNumber);
  static int GetNumberOfLoses(int worldNumber);
  // Wins and losses may each be as large as an int: their sum is not.
  static int64_t GetNumberOfGamesPlayed(int worldNumber);
  static float GetWinningLosingRatio(int worldNumber);
  static int GetCurrentBacgrkoundTextureIndex();
  static void SetCurrentBacgrkoundTextureIndex(int index);
  static void SetUseRandomAlgorihm(bool useRandom);

  // ---- the component ----
  int score = 0;                          // the score the win dialog shows
  eng::Ref<eng::GameObject> winDialog;    // set in the scene

  void Awake() override;
  void SetGameOverWin();
};

}  // namespace progress
