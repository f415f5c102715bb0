/*
 * Drives a level win through LevelManager::SetGameOverWin and checks its effects on the dialog,
 * the sounds, the music, the tweens and the stored progress. WinScene builds an engine on a manual
 * clock with the objects a win touches, and Step runs frames at a fixed sixtieth of a second.
 * World and level numbers are statics that select the preference keys, so they are set before the
 * win. Most effects are checked straight after the call, with no frame in between; only the shake
 * of the dialog needs time to pass.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/music_manager.h"
#include "audio/sound_fx_manager.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/prefs/prefs.h"
#include "engine/render/text_mesh.h"
#include "engine/tween/tween.h"
#include "progress/fps_counter.h"
#include "progress/level_manager.h"
#include "app/game_engine.h"

namespace {

using eng::PlayerPrefs;

// 48000 samples at 48000 a second on one channel make one second of a constant level, so a clip
// just started is still playing when the test looks.
std::shared_ptr<eng::AudioClip> Clip(const std::string& name) {
  return eng::AudioClip::Create(name, std::vector<float>(48000, 0.25f), 1, 48000);
}

// A board scene at the moment of a win: sound and music managers, the win dialog
// (hidden, as authored) with its score text and high-score badge, and an FPS counter.
struct WinScene {
  // Shared with the engine, so that advancing it in Step moves the engine's time.
  std::shared_ptr<eng::ManualClock> clock = std::make_shared<eng::ManualClock>();
  std::unique_ptr<eng::Engine> engine;
  audio::SoundFxManager* sound = nullptr;
  eng::AudioSource* musicSource = nullptr;
  eng::GameObject* dialog = nullptr;
  eng::TextMesh* scoreText = nullptr;
  eng::GameObject* badge = nullptr;
  progress::LevelManager* manager = nullptr;

  WinScene() {
    eng::EngineOptions o;
    o.clock = clock;
    engine = app::MakeGameEngine(app::GameEngineOptions(std::move(o), false));
    sound = engine->CreateObject("SoundFxManager")->AddComponent<audio::SoundFxManager>();
    sound->levelClearSound = Clip("levelClear");
    sound->newHighScoreSound = Clip("newHighScore");

    eng::GameObject* music = engine->CreateObject("MusicManager");
    musicSource = music->AddComponent<eng::AudioSource>();
    musicSource->SetClip(Clip("tune"));
    musicSource->loop = true;
    music->AddComponent<audio::MusicManager>();

    dialog = engine->CreateObject("WinDialog");
    scoreText = engine->CreateObject("ScoreText", dialog)->AddComponent<eng::TextMesh>();
    badge = engine->CreateObject("NewHighScore", dialog);
    // Hidden before the win, so the later activeSelf check proves that the win routine opened it.
    dialog->SetActive(false);
    engine->CreateObject("FPS")->AddComponent<progress::FpsCounter>();

    manager = engine->CreateObject("LevelManager")->AddComponent<progress::LevelManager>();
    manager->winDialog = dialog;
    // Set after the engine is made, because these statics start over at -1 with a new engine.
    // World 2 and level 3 give the keys level2_3Score and lastBeatenStage2LevelNumber.
    progress::LevelManager::worldNumber = 2;
    progress::LevelManager::levelNo = 3;
    // Ten frames let the components run before the win: the first test needs the music to have
    // begun and the FPS counter to have a rate to report.
    Step(10);
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) {
      // The clock moves before the frame, so that each frame sees a full step of time.
      clock->Advance(1.0 / 60.0);
      engine->Frame();
    }
  }
};

TEST(LevelManagerWin, RoutineShowsTheDialogStopsTheMusicAndRecordsTheLevel) {
  WinScene s;
  EXPECT_EQ(progress::LevelManager::GetInstance(), s.manager);
  // Without this the later check that the flag is false could pass with music that had not begun.
  ASSERT_TRUE(audio::MusicManager::mAudioHasBegin);
  s.manager->score = 420;
  s.manager->SetGameOverWin();

  EXPECT_TRUE(s.sound->IsPlaying(s.sound->levelClearSound));
  EXPECT_TRUE(s.dialog->activeSelf());
  EXPECT_EQ(s.scoreText->text, "420");
  EXPECT_FALSE(audio::MusicManager::mAudioHasBegin);
  EXPECT_FALSE(s.musicSource->isPlaying());
  // The fallback of -1 makes a missing key fail the check.
  EXPECT_GT(PlayerPrefs::GetFloat("averageFPS", -1), 0.0f);

  // The dialog shakes for six seconds and settles at its own size.
  s.Step(60 * 5);
  EXPECT_TRUE(eng::Tween::IsTweening(s.dialog));
  // 300 frames and then 70 come to about 6.17 seconds, just past the six of the shake.
  s.Step(70);
  EXPECT_FALSE(eng::Tween::IsTweening(s.dialog));
  EXPECT_FLOAT_EQ(s.dialog->transform().localScale().x, 1.0f);
}

TEST(LevelManagerWin, LevelScoreAndLastBeatenStage) {
  struct Case {
    const char* name;
    std::optional<int> storedScore, storedStage;
    int score;
    bool newHigh;
    int stageAfter;
  };
  // A score is a record when it beats the stored one, with a missing or negative one read as 0:
  // 301 over 300 is, 1 over -50 is, 0 over nothing is not. The last beaten stage becomes the
  // larger of the stored one and 3, so 5 stays and -2 gives way.
  const std::vector<Case> cases = {
      {"first win of the level", std::nullopt, std::nullopt, 300, true, 3},
      {"equal score is no record", 300, 3, 300, false, 3},
      {"higher score is a record", 300, 2, 301, true, 3},
      {"a later stage already beaten stays", 300, 5, 100, false, 5},
      {"zero over nothing is no record", std::nullopt, -2, 0, false, 3},
      {"negative stored score counts as none", -50, std::nullopt, 1, true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new scene for each case starts from an empty store, which the cases without stored values
    // rely on.
    WinScene s;
    if (c.storedScore) PlayerPrefs::SetInt("level2_3Score", *c.storedScore);
    if (c.storedStage) PlayerPrefs::SetInt("lastBeatenStage2LevelNumber", *c.storedStage);
    s.manager->score = c.score;
    s.manager->SetGameOverWin();

    EXPECT_EQ(s.sound->IsPlaying(s.sound->newHighScoreSound), c.newHigh);
    // WinScene hides the dialog but not the badge, yet without a record the badge must end up
    // inactive.
    EXPECT_EQ(s.badge->activeSelf(), c.newHigh);
    EXPECT_EQ(eng::Tween::IsTweening(s.badge), c.newHigh);
    if (c.newHigh) {
      EXPECT_EQ(PlayerPrefs::GetInt("level2_3Score", -999), c.score);
    } else {
      // Without a record the key is left as it was: 300 stays 300, and a score of 0 over nothing
      // creates no key.
      EXPECT_EQ(PlayerPrefs::HasKey("level2_3Score"), c.storedScore.has_value());
      EXPECT_EQ(PlayerPrefs::GetInt("level2_3Score", -999), c.storedScore.value_or(-999));
    }
    EXPECT_EQ(PlayerPrefs::GetInt("lastBeatenStage2LevelNumber", -999), c.stageAfter);
  }
}

// The manager stands alone here, with winDialog unset and no sound, music or FPS objects, and no
// frame is run before the win.
TEST(LevelManagerWin, WithoutDialogOrManagersStillRecords) {
  auto clock = std::make_shared<eng::ManualClock>();
  eng::EngineOptions o;
  o.clock = clock;
  std::unique_ptr<eng::Engine> made = app::MakeGameEngine(app::GameEngineOptions(std::move(o), false));
  eng::Engine& engine = *made;
  auto* manager = engine.CreateObject("LevelManager")->AddComponent<progress::LevelManager>();
  progress::LevelManager::worldNumber = 1;
  progress::LevelManager::levelNo = 2;
  manager->score = 50;
  manager->SetGameOverWin();
  EXPECT_EQ(PlayerPrefs::GetInt("level1_2Score", 0), 50);
  EXPECT_EQ(PlayerPrefs::GetInt("lastBeatenStage1LevelNumber", 0), 2);
  // No FPS counter exists to supply an average, so the key must be absent rather than hold a
  // made-up value.
  EXPECT_FALSE(PlayerPrefs::HasKey("averageFPS"));
}

}  // namespace
