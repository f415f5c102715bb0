#include "progress/level_manager.h"

#include <string>

#include "engine/core/class_reset.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"

int LevelManager::worldNumber = -1;
int LevelManager::levelNo = -1;
std::array<int, 4> LevelManager::numberOfLevels = {7, 7, 7, 7};
std::string LevelManager::boardName;
std::string LevelManager::cardSetName;
bool LevelManager::shouldDoRandomAlgorithm = false;
bool LevelManager::doQuickGame = false;
bool LevelManager::hasSkippedRightToTheGameScreen = true;
int LevelManager::currentBackgroundTextureIndex = -1;
eng::Ref<LevelManager> LevelManager::mInstance;

namespace {

// Defined after the fields above, in the same file, so the reset always runs
// against initialised values; each fresh engine starts the selection anew.
const bool kResetRegistered = eng::ClassReset::Register([] {
  LevelManager::worldNumber = -1;
  LevelManager::levelNo = -1;
  LevelManager::numberOfLevels = {7, 7, 7, 7};
  LevelManager::boardName.clear();
  LevelManager::cardSetName.clear();
  LevelManager::shouldDoRandomAlgorithm = false;
  LevelManager::doQuickGame = false;
  LevelManager::hasSkippedRightToTheGameScreen = true;
  LevelManager::currentBackgroundTextureIndex = -1;
  LevelManager::mInstance.reset();
});

const char kBackgroundKey[] = "currentBacgrkoundTextureIndex";
const char kRandomKey[] = "shouldDoRandomAlgorithm";

std::string BestScoreKey(int world) { return "world" + std::to_string(world); }
std::string WinsKey(int world) { return BestScoreKey(world) + "wins"; }
std::string LosesKey(int world) { return BestScoreKey(world) + "loses"; }

// Counts and scores that are missing, zero or negative (a damaged or hand-edited
// store) all read as nothing recorded yet.
int ReadPositive(const std::string& key) {
  if (!eng::PlayerPrefs::HasKey(key)) return 0;
  const int v = eng::PlayerPrefs::GetInt(key, 0);
  return v > 0 ? v : 0;
}

void AddOne(const std::string& key) { eng::PlayerPrefs::SetInt(key, ReadPositive(key) + 1); }

}  // namespace

LevelManager* LevelManager::GetInstance() {
  (void)kResetRegistered;
  return mInstance.get();
}

int LevelManager::GetBestScore(int world) { return ReadPositive(BestScoreKey(world)); }

void LevelManager::SaveIfHighScore(int world, int newScore) {
  const int best = GetBestScore(world);
  eng::log::Info("LevelManager::SaveIfHighScore world {} best {} new {}", world, best, newScore);
  if (newScore > best) eng::PlayerPrefs::SetInt(BestScoreKey(world), newScore);
}

void LevelManager::AddWinningGame(int world) { AddOne(WinsKey(world)); }
void LevelManager::AddLosingGame(int world) { AddOne(LosesKey(world)); }

int LevelManager::GetNumberOfWins(int world) { return ReadPositive(WinsKey(world)); }
int LevelManager::GetNumberOfLoses(int world) { return ReadPositive(LosesKey(world)); }
int LevelManager::GetNumberOfGamesPlayed(int world) { return GetNumberOfWins(world) + GetNumberOfLoses(world); }

float LevelManager::GetWinningLosingRatio(int world) {
  const int wins = GetNumberOfWins(world);
  const int loses = GetNumberOfLoses(world);
  eng::log::Info("LevelManager::GetWinningLosingRatio world {} wins {} loses {}", world, wins, loses);
  if (wins + loses <= 0) return 0.0f;
  return static_cast<float>(static_cast<double>(wins) / (static_cast<double>(wins) + loses));
}

int LevelManager::GetCurrentBacgrkoundTextureIndex() {
  if (eng::PlayerPrefs::HasKey(kBackgroundKey))
    currentBackgroundTextureIndex = eng::PlayerPrefs::GetInt(kBackgroundKey, currentBackgroundTextureIndex);
  return currentBackgroundTextureIndex;
}

void LevelManager::SetCurrentBacgrkoundTextureIndex(int index) {
  currentBackgroundTextureIndex = index;
  eng::PlayerPrefs::SetInt(kBackgroundKey, index);
}

void LevelManager::SetUseRandomAlgorihm(bool useRandom) {
  shouldDoRandomAlgorithm = useRandom;
  eng::PlayerPrefs::SetInt(kRandomKey, useRandom ? 1 : 0);
}

void LevelManager::Awake() {
  mInstance = this;
  // Read for its side of the record only; nothing uses the value yet.
  if (eng::PlayerPrefs::HasKey("averageFPS")) {
    const float fps = eng::PlayerPrefs::GetFloat("averageFPS", 0);
    eng::log::Debug("LevelManager::Awake averageFPS {}", fps);
  }
}

void LevelManager::SetGameOverWin() {}
