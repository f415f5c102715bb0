/*
 * Keeps the player's selection in static fields and the per-world counts and scores in the
 * preference store, under keys built from the world number. The selection lives in memory, though
 * the setters for the background index and the random deal also write the store. SetGameOverWin
 * combines the component's own score and dialog with the static worldNumber and levelNo, so those
 * must be set before a win. It writes the per-level records itself and leaves the per-world win
 * count and best score to AddWinningGame and SaveIfHighScore.
 */
#include "progress/level_manager.h"

#include <limits>
#include <string>

#include "audio/music_manager.h"
#include "audio/sound_fx_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/render/text_mesh.h"
#include "engine/tween/tween.h"
#include "progress/fps_counter.h"

namespace progress {

int LevelManager::worldNumber = -1;
int LevelManager::levelNo = -1;
std::array<int, 4> LevelManager::numberOfLevels = {7, 7, 7, 7};
std::string LevelManager::boardName;

// Built by inserting the letter: GCC 12 reports a false memcpy overlap (its bug
// 105651) for a literal added to a temporary string.
std::string LevelManager::BoardNameOf(int worldNumber) {
  std::string name = std::to_string(worldNumber);
  name.insert(name.begin(), 'B');
  return name;
}
std::string LevelManager::cardSetName;
bool LevelManager::shouldDoRandomAlgorithm = false;
bool LevelManager::doQuickGame = false;
bool LevelManager::hasSkippedRightToTheGameScreen = true;
int LevelManager::currentBackgroundTextureIndex = -1;
eng::Ref<LevelManager> LevelManager::mInstance;

// Repeats the initial values above, since statics are initialised once per process. A new static
// field needs a line here too, or its value carries over into the next engine.
void LevelManager::ResetClassState() {
  worldNumber = -1;
  levelNo = -1;
  numberOfLevels = {7, 7, 7, 7};
  boardName.clear();
  cardSetName.clear();
  shouldDoRandomAlgorithm = false;
  doQuickGame = false;
  hasSkippedRightToTheGameScreen = true;
  currentBackgroundTextureIndex = -1;
  mInstance.reset();
}

namespace {
const char kBackgroundKey[] = "currentBacgrkoundTextureIndex";
const char kRandomKey[] = "shouldDoRandomAlgorithm";

// World 2 gives "world2", "world2wins" and "world2loses". The bare key holds the best score, so a
// change to this prefix moves all three records.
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

// A count that has reached the largest int stays there rather than wrap.
void AddOne(const std::string& key) {
  // A damaged count such as -3 reads as 0, so the next game stores 1.
  const int v = ReadPositive(key);
  eng::PlayerPrefs::SetInt(key, v < std::numeric_limits<int>::max() ? v + 1 : v);
}

}  // namespace

LevelManager* LevelManager::GetInstance() {
  return mInstance.get();
}

int LevelManager::GetBestScore(int world) { return ReadPositive(BestScoreKey(world)); }

// A world without a record reads as 0, so a first score of 0 or less is not stored, and an equal
// score writes nothing.
void LevelManager::SaveIfHighScore(int world, int newScore) {
  const int best = GetBestScore(world);
  eng::log::Debug("LevelManager::SaveIfHighScore world {} best {} new {}", world, best, newScore);
  if (newScore > best) eng::PlayerPrefs::SetInt(BestScoreKey(world), newScore);
}

void LevelManager::AddWinningGame(int world) { AddOne(WinsKey(world)); }
void LevelManager::AddLosingGame(int world) { AddOne(LosesKey(world)); }

int LevelManager::GetNumberOfWins(int world) { return ReadPositive(WinsKey(world)); }
int LevelManager::GetNumberOfLoses(int world) { return ReadPositive(LosesKey(world)); }
int64_t LevelManager::GetNumberOfGamesPlayed(int world) {
  // Widening the first operand makes the addition 64-bit; two counts near the int maximum would
  // overflow as ints.
  return int64_t{GetNumberOfWins(world)} + GetNumberOfLoses(world);
}

// The share of wins among all games, not wins divided by losses: 3 wins and 1 loss give 0.75. With
// no games it returns 0 before the division.
float LevelManager::GetWinningLosingRatio(int world) {
  const int wins = GetNumberOfWins(world);
  const int loses = GetNumberOfLoses(world);
  eng::log::Debug("LevelManager::GetWinningLosingRatio world {} wins {} loses {}", world, wins, loses);
  if (int64_t{wins} + loses <= 0) return 0.0f;
  return static_cast<float>(static_cast<double>(wins) / (static_cast<double>(wins) + loses));
}

int LevelManager::GetCurrentBacgrkoundTextureIndex() {
  // A stored index replaces the field on each call; without one, the field's present value is
  // returned.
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

void LevelManager::SetGameOverWin() {
  audio::SoundFxManager* sound = audio::SoundFxManager::GetInstance();
  if (sound) sound->Play(sound->levelClearSound);

  eng::GameObject* dialog = winDialog.get();
  if (dialog) {
    dialog->SetActive(true);
    eng::Tween::PunchScale(dialog, {0.2f, 0.2f, 0.2f}, 6.0f);
    eng::GameObject* scoreText = dialog->FindChild("ScoreText");
    eng::TextMesh* text = scoreText ? scoreText->GetComponent<eng::TextMesh>() : nullptr;
    if (text) text->text = std::to_string(score);
  } else {
    eng::log::Warn("LevelManager::SetGameOverWin no winDialog set; the win is recorded without it");
  }
  eng::GameObject* newHighScore = dialog ? dialog->FindChild("NewHighScore") : nullptr;

  const std::string w = std::to_string(worldNumber);
  // World 1, level 11 gives "level1_11Score"; the underscore keeps it apart from world 11, level
  // 1.
  const std::string levelKey = "level" + w + "_" + std::to_string(levelNo) + "Score";
  // Strictly greater, so equalling the record is no new high score: with 500 stored, 500 hides the
  // label and 501 is saved and celebrated. A missing record reads as 0, so a score of 0 saves
  // nothing.
  if (ReadPositive(levelKey) < score) {
    if (sound) sound->Play(sound->newHighScoreSound);
    eng::PlayerPrefs::SetInt(levelKey, score);
    if (newHighScore) {
      // The same dialog may have hidden it at an earlier win.
      newHighScore->SetActive(true);
      eng::Tween::PunchScale(newHighScore, {0.2f, 0.2f, 0.2f}, 1.0f);
    }
  } else if (newHighScore) {
    newHighScore->SetActive(false);
  }

  const std::string stageKey = "lastBeatenStage" + w + "LevelNumber";
  // Moves forward only: winning level 2 again after level 5 leaves 5 stored.
  if (ReadPositive(stageKey) < levelNo) eng::PlayerPrefs::SetInt(stageKey, levelNo);

  // A scene without the object or its counter leaves the average saved by an earlier win in place.
  if (eng::GameObject* fps = eng::Engine::Get().Find("FPS")) {
    if (FpsCounter* counter = fps->GetComponent<FpsCounter>())
      eng::PlayerPrefs::SetFloat("averageFPS", counter->AverageFps());
  }

  if (audio::MusicManager* music = audio::MusicManager::GetInstance()) music->StopMusic();
}

}  // namespace progress
