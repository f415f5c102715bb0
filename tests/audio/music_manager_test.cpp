/*
 * Runs a music manager on a test engine whose clock moves only through Step and Run, and checks
 * its answers against the audio source beneath it and the stored preferences. Most tests build
 * their manager through Make; the last loads a scene twice instead. Preferences a test wants
 * honoured are written before the manager exists, because it reads them on creation. Playback
 * positions are compared with small limits to tell a restart from a tune that simply went on.
 */
#include "audio/music_manager.h"

#include <gtest/gtest.h>

#include "audio_test_support.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/prefs/prefs.h"

namespace {

using audio_test::SecondsClip;

// `source` stays null until Make runs, so a test that builds its objects another way must fetch
// the source itself.
struct MusicTest : ::testing::Test {
  audio_test::TestEngine engine;
  std::shared_ptr<eng::AudioClip> title = SecondsClip("title", 5.0f);
  std::shared_ptr<eng::AudioClip> board = SecondsClip("board", 5.0f);
  eng::AudioSource* source = nullptr;

  // A manager on an object whose source already holds `clip`, started by one frame.
  audio::MusicManager* Make(std::shared_ptr<eng::AudioClip> clip) {
    eng::GameObject* o = engine->CreateObject("MusicManager");
    // The source gets its clip and loop flag before the manager is added, so the manager finds
    // them ready when it starts.
    source = o->AddComponent<eng::AudioSource>();
    source->SetClip(std::move(clip));
    source->loop = true;
    auto* m = o->AddComponent<audio::MusicManager>();
    engine.Step();
    return m;
  }
};

TEST_F(MusicTest, CreationReadsTheStoreAndStartsWhenOn) {
  audio::MusicManager* m = Make(title);
  EXPECT_EQ(audio::MusicManager::GetInstance(), m);
  // Nothing was stored beforehand, so 0.45 and music on are the fallbacks.
  EXPECT_FLOAT_EQ(m->globalVolume, 0.45f);
  EXPECT_TRUE(m->IsPlaying());
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->volume, 0.45f);
  EXPECT_EQ(eng::PlayerPrefs::GetString("musicIsOn"), "true");
}

TEST_F(MusicTest, StoredOffAndVolumeAreHonoured) {
  // Any text but "true" need not be spelled "false" to matter: "no" also reads as off.
  eng::PlayerPrefs::SetString("musicIsOn", "no");
  eng::PlayerPrefs::SetFloat("musicVolume", 0.7f);
  audio::MusicManager* m = Make(title);
  EXPECT_FALSE(m->IsOn());
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(m->GetPlayingAudioClip(), nullptr);
  EXPECT_FLOAT_EQ(m->globalVolume, 0.7f);
}

TEST_F(MusicTest, OffStopsAndStoresAndOnRestartsFromTheStart) {
  audio::MusicManager* m = Make(title);
  engine.Run(1.0);
  m->TurnOn(true, true);  // already playing: not restarted
  // A restart would have put the position back near 0; about 1.0 shows the redundant call left the
  // tune alone.
  EXPECT_GT(source->time(), 0.9f);
  m->TurnOn(false, true);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FALSE(m->IsPlaying());
  EXPECT_EQ(eng::PlayerPrefs::GetString("musicIsOn"), "false");
  m->TurnOn(true, true);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_LT(source->time(), 0.01f);
  EXPECT_EQ(eng::PlayerPrefs::GetString("musicIsOn"), "true");
}

TEST_F(MusicTest, SwapRules) {
  audio::MusicManager* m = Make(title);
  EXPECT_EQ(m->GetPlayingAudioClip(), title);

  // With music off a swap changes the clip but plays nothing; turning on plays it.
  m->TurnOn(false, false);
  m->SwapMusic(board);
  EXPECT_EQ(source->clip(), board);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(m->GetPlayingAudioClip(), nullptr);
  m->TurnOn(true, false);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(m->GetPlayingAudioClip(), board);
  EXPECT_TRUE(source->loop);

  // With music on a swap starts the new tune from its beginning.
  engine.Run(1.0);
  m->SwapMusic(title);
  EXPECT_EQ(m->GetPlayingAudioClip(), title);
  EXPECT_LT(source->time(), 0.01f);
}

TEST_F(MusicTest, DefaultMusic) {
  audio::MusicManager* m = Make(board);
  engine.Run(1.0);
  // No title tunes: stops, and with music on restarts the clip already there.
  m->SwapToDefaultMusic();
  // The clip was about 1 s in, so a position below 0.01 can only come from a restart.
  EXPECT_EQ(m->GetPlayingAudioClip(), board);
  EXPECT_LT(source->time(), 0.01f);

  auto other = SecondsClip("title2", 5.0f);
  m->defaultMusicAudioClip = {title, other};
  bool saw[2] = {false, false};
  // The pick varies between calls. With equal odds, 40 draws miss one of the two clips with a
  // chance of 2 / 2^40, so the final check practically cannot fail by luck.
  for (int i = 0; i < 40; ++i) {
    m->SwapToDefaultMusic();
    EXPECT_TRUE(source->isPlaying());
    saw[0] = saw[0] || source->clip() == title;
    saw[1] = saw[1] || source->clip() == other;
  }
  EXPECT_TRUE(saw[0] && saw[1]);
}

TEST_F(MusicTest, VolumeIsStoredAndReachesTheSource) {
  audio::MusicManager* m = Make(title);
  m->SetGlobalVolume(0.2f);
  EXPECT_FLOAT_EQ(source->volume, 0.2f);
  EXPECT_FLOAT_EQ(eng::PlayerPrefs::GetFloat("musicVolume"), 0.2f);

  // Without a source the stored value is the unchanged volume.
  auto* bare = engine->CreateObject("bare")->AddComponent<audio::MusicManager>();  // destroys itself, but still answers
  // The field is set directly to 0.6, then the call with 0.9 is refused for want of a source. The
  // store still changes from 0.2 to 0.6, so what gets written is the field after the call, not the
  // argument.
  bare->globalVolume = 0.6f;
  bare->SetGlobalVolume(0.9f);
  EXPECT_FLOAT_EQ(bare->globalVolume, 0.6f);
  EXPECT_FLOAT_EQ(eng::PlayerPrefs::GetFloat("musicVolume"), 0.6f);
}

TEST_F(MusicTest, FadeOutStopsAndRemovesTheClip) {
  audio::MusicManager* m = Make(title);
  // The volume is expected to fall from 0.002 to 0.001 in the first second, so it reaches zero at
  // 2 s; running to 2.1 s leaves room for the last frame.
  m->SetGlobalVolume(0.002f);
  m->FadeOutMusic();
  engine.Run(1.0);
  EXPECT_NEAR(source->volume, 0.001f, 0.0001f);
  engine.Run(1.1);
  EXPECT_FALSE(m->IsPlaying());
  EXPECT_EQ(source->clip(), nullptr);
}

TEST_F(MusicTest, ASecondManagerDestroysItself) {
  engine->RegisterScene("A", [this](eng::Engine& e) {
    eng::GameObject* o = e.CreateObject("MusicManager");
    o->AddComponent<eng::AudioSource>()->SetClip(title);
    o->AddComponent<audio::MusicManager>();
  });
  engine->LoadSceneNow("A");
  engine.Step();
  audio::MusicManager* first = audio::MusicManager::GetInstance();
  eng::AudioSource* playing = first->gameObject()->GetComponent<eng::AudioSource>();
  EXPECT_TRUE(playing->isPlaying());
  // Loading the same scene again creates a second manager while the first is alive. `playing` is
  // used afterwards, so the first object has to outlive the load.
  engine->LoadSceneNow("A");
  engine.Step();
  EXPECT_EQ(audio::MusicManager::GetInstance(), first);
  EXPECT_EQ(engine->FindObjectsOfType<audio::MusicManager>().size(), 1u);
  EXPECT_TRUE(playing->isPlaying());
}

}  // namespace
