/*
 * Checks how a sound effects manager shares a fixed pool of audio sources among one-shots and
 * loops, and how its on/off state and volume relate to the stored preferences. Each play takes a
 * source and moves an index on, so the tests predict slots from the order of calls. A one-shot's
 * source is freed by an end scheduled half a second after its clip's length, which is why the
 * timed tests run the engine to just before and just after such moments.
 */
#include "audio/sound_fx_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/pooled_audio_source.h"
#include "audio_test_support.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"

namespace {

using audio_test::SecondsClip;

struct SoundFxTest : ::testing::Test {
  audio_test::TestEngine engine;
  std::shared_ptr<eng::AudioClip> shortClip = SecondsClip("short", 1.0f);
  std::shared_ptr<eng::AudioClip> longClip = SecondsClip("long", 3.0f);

  // A manager with the engine's default pool of 32.
  audio::SoundFxManager* Make(const char* name = "SoundFxManager") {
    return engine->CreateObject(name)->AddComponent<audio::SoundFxManager>();
  }
  // A manager whose scene sets a pool of n sources.
  audio::SoundFxManager* MakeWithPool(int n) {
    // Outside a batch, adding the manager builds its 32 sources at once, as Make relies on. The
    // batch holds that back until the list is filled, so the manager keeps these n sources; the
    // list must therefore be complete before EndBatch.
    engine->BeginBatch();
    eng::GameObject* o = engine->CreateObject("SoundFxManager");
    auto* m = o->AddComponent<audio::SoundFxManager>();
    for (int i = 0; i < n; ++i) {
      auto* p = engine->CreateObject("PooledAudioSource", o)->AddComponent<audio::PooledAudioSource>();
      p->Init();
      m->audioSources.emplace_back(p);
    }
    engine->EndBatch();
    return m;
  }
  // Gives -1 for a source outside the pool, which matches no expected slot and so fails the
  // comparison.
  static int IndexOf(audio::SoundFxManager* m, audio::PooledAudioSource* p) {
    for (size_t i = 0; i < m->audioSources.size(); ++i)
      if (m->audioSources[i].get() == p) return static_cast<int>(i);
    return -1;
  }
};

TEST_F(SoundFxTest, CreationBuildsThePoolAndReadsTheStore) {
  // Written before Make, since the manager reads the volume while it is being created.
  eng::PlayerPrefs::SetFloat("soundVolume", 0.3f);
  audio::SoundFxManager* m = Make();
  EXPECT_EQ(audio::SoundFxManager::GetInstance(), m);
  ASSERT_EQ(m->audioSources.size(), 32u);
  EXPECT_EQ(m->audioSources[0]->gameObject()->name(), "PooledAudioSource");
  EXPECT_EQ(m->audioSources[0]->gameObject()->parent(), m->gameObject());
  EXPECT_FALSE(m->audioSources[0]->audioSource->playOnAwake);
  EXPECT_FLOAT_EQ(m->globalVolume, 0.3f);
  // No on/off text was stored, so a missing key counts as on.
  EXPECT_TRUE(m->IsOn());
}

TEST_F(SoundFxTest, SoundIsOnOnlyForTheExactText) {
  const std::vector<std::pair<const char*, bool>> cases = {{"true", true}, {"false", false}, {"TRUE", false},
                                                           {"", false},    {"1", false}};
  for (auto [stored, on] : cases) {
    // Each case needs its own engine: with a manager left over from the previous case, the new one
    // would destroy itself.
    audio_test::TestEngine e;
    eng::PlayerPrefs::SetString("soundIsOn", stored);
    auto* m = e->CreateObject("m")->AddComponent<audio::SoundFxManager>();
    EXPECT_EQ(m->IsOn(), on) << '"' << stored << '"';
  }
}

TEST_F(SoundFxTest, SourceChoice) {
  // F: available, B: busy with a one-shot, L: looping.
  struct Case {
    // `pool` has one letter per source, `start` is the index before the call and `taken` the slot
    // expected back.
    const char* pool;
    int start;
    int taken;
  };
  const std::vector<Case> cases = {
      {"FFFF", 0, 0}, {"BBFB", 0, 2},  // first free from the current index
      {"FBBB", 2, 0},                  // the search wraps round
      {"BBBB", 2, 2},                  // all busy: the one at the index is taken over
      {"LBBB", 0, 1}, {"LLBL", 0, 2},  // a loop is skipped for the next non-looping one
      {"BLLL", 1, 0},                  // ... round the end of the pool
      {"LLLL", 1, 2},                  // all loop: the one after
      {"LFLL", 0, 1},                  // a free source beats everything
  };
  for (const Case& c : cases) {
    audio_test::TestEngine e;
    e->BeginBatch();
    eng::GameObject* o = e->CreateObject("m");
    auto* m = o->AddComponent<audio::SoundFxManager>();
    const int n = static_cast<int>(std::string(c.pool).size());
    for (int i = 0; i < n; ++i) {
      auto* p = e->CreateObject("PooledAudioSource", o)->AddComponent<audio::PooledAudioSource>();
      p->Init();
      m->audioSources.emplace_back(p);
    }
    e->EndBatch();
    for (int i = 0; i < n; ++i) {
      // The sources are started directly, not through the manager, so each letter lands on its own
      // slot whatever the search would choose. An F slot is left untouched.
      if (c.pool[i] == 'B') m->audioSources[i]->Play(longClip);
      if (c.pool[i] == 'L') m->audioSources[i]->Loop(longClip, 1);
    }
    m->currentAudioSourceIndex = c.start;
    audio::PooledAudioSource* p = m->GetFreeAudioSource();
    EXPECT_EQ(IndexOf(m, p), c.taken) << c.pool << " from " << c.start;
    // The index ends one past the slot taken, not one past where the search began: "LLBL" from 0
    // takes slot 2 and leaves 3, and "BLLL" from 1 wraps to slot 0 and leaves 1.
    EXPECT_EQ(m->currentAudioSourceIndex, (c.taken + 1) % n) << c.pool << " from " << c.start;
  }
}

TEST_F(SoundFxTest, PlaysGoRoundThePoolAndTakeOverTheOldest) {
  audio::SoundFxManager* m = MakeWithPool(3);
  // Three plays fill slots 0, 1 and 2 and bring the index back to 0, so the next play takes over
  // slot 0, the oldest sound.
  for (int i = 0; i < 3; ++i) m->Play(longClip);
  for (auto& p : m->audioSources) EXPECT_FALSE(p->isAvailable);
  m->Play(shortClip, 0.7f);  // every source busy: the first one is cut
  eng::AudioSource* first = m->audioSources[0]->audioSource.get();
  EXPECT_EQ(first->clip(), shortClip);
  EXPECT_FLOAT_EQ(first->volume, 0.7f);
  EXPECT_EQ(m->currentAudioSourceIndex, 1);
  // Slots 1 and 2 still hold the long clip; only one of its three plays was cut.
  EXPECT_TRUE(m->IsPlaying(longClip));
  EXPECT_EQ(m->GetAudioSourcePlaying(shortClip), m->audioSources[0].get());
}

TEST_F(SoundFxTest, AnEarlierScheduledEndCutsTheSoundThatTookOver) {
  audio::SoundFxManager* m = MakeWithPool(1);
  audio::PooledAudioSource* p = m->audioSources[0].get();
  m->Play(shortClip);  // ends at 1.0 + 0.5 s
  engine.Run(1.0);
  // Taking over the source does not cancel the end already scheduled for 1.5 s. The source is
  // still busy at 1.45 s, and by 1.55 s that earlier end has stopped the long clip about half a
  // second into its 3 s.
  m->Play(longClip);   // its own end would be at 1.0 + 3.5 s
  EXPECT_TRUE(p->audioSource->isPlaying());
  engine.Run(0.45);
  EXPECT_FALSE(p->isAvailable);
  engine.Run(0.1);
  EXPECT_TRUE(p->isAvailable);
  EXPECT_FALSE(p->audioSource->isPlaying());
  EXPECT_EQ(p->audioSource->clip(), nullptr);
}

TEST_F(SoundFxTest, ScheduledEndsWaitWhileTheGameIsPaused) {
  audio::SoundFxManager* m = MakeWithPool(1);
  m->Play(shortClip);
  eng::Time::SetTimeScale(0);
  // Twice the 1.5 s the end needs, yet none of it counts at time scale 0. After the scale returns
  // to 1 the whole wait is still due, so 1.6 s is enough.
  engine.Run(3.0);
  EXPECT_FALSE(m->audioSources[0]->isAvailable);
  eng::Time::SetTimeScale(1);
  engine.Run(1.6);
  EXPECT_TRUE(m->audioSources[0]->isAvailable);
}

TEST_F(SoundFxTest, SoundOffPausesLoopsAndSilencesPlay) {
  audio::SoundFxManager* m = MakeWithPool(4);
  audio::PooledAudioSource* loop = m->Loop(longClip);
  m->Play(longClip);
  // The loop took slot 0, so the one-shot is in slot 1.
  audio::PooledAudioSource* shot = m->audioSources[1].get();
  m->TurnOn(false);
  EXPECT_EQ(eng::PlayerPrefs::GetString("soundIsOn"), "false");
  EXPECT_TRUE(loop->audioSource->isPaused());
  EXPECT_TRUE(shot->audioSource->isPlaying());  // a one-shot goes on to its end

  const int index = m->currentAudioSourceIndex;
  m->Play(shortClip);
  m->Play(shortClip, 1.0f, 1.2f);
  m->PlayRandomPitch(shortClip, true);
  // An unchanged index shows that one-shots asked for with sound off return before taking a
  // source, so they cannot cut one that is in use.
  EXPECT_EQ(m->currentAudioSourceIndex, index);
  EXPECT_FALSE(m->IsPlaying(shortClip));

  // Unlike a one-shot, a loop started with sound off does claim a source and holds it paused, so
  // that turning sound on can resume it.
  audio::PooledAudioSource* quiet = m->Loop(shortClip);
  ASSERT_NE(quiet, nullptr);
  EXPECT_TRUE(quiet->audioSource->isPaused());

  m->TurnOn(true);
  EXPECT_EQ(eng::PlayerPrefs::GetString("soundIsOn"), "true");
  EXPECT_TRUE(loop->audioSource->isPlaying());
  EXPECT_TRUE(quiet->audioSource->isPlaying());
}

TEST_F(SoundFxTest, RandomPitchStaysInItsRange) {
  audio::SoundFxManager* m = MakeWithPool(1);
  // With a pool of one, every play lands on this source, so the pointer can be read after each
  // call.
  eng::AudioSource* src = m->audioSources[0]->audioSource.get();
  for (int i = 0; i < 200; ++i) {
    m->PlayRandomPitch(shortClip, true, -1);
    ASSERT_GE(src->pitch, 0.9f);
    ASSERT_LE(src->pitch, 1.65f);
  }
  m->PlayRandomPitch(shortClip, false, 0.25f);
  // The earlier draws left some random pitch on the source, so exactly 1 means it is reset when no
  // random pitch is asked for.
  EXPECT_EQ(src->pitch, 1.0f);
  EXPECT_FLOAT_EQ(src->volume, 0.25f);
}

TEST_F(SoundFxTest, FadeOutLowersTheVolumeThenStops) {
  audio::SoundFxManager* m = MakeWithPool(2);
  // A loop keeps sounding past the clip's 3 s, so only the fade can end it. From 0.5 the volume is
  // halved at 2 s and gone at 4 s; the last check falls at 4.1 s.
  audio::PooledAudioSource* p = m->Loop(longClip, 0.5f);
  m->FadeOut(longClip);
  engine.Run(2.0);
  EXPECT_NEAR(p->audioSource->volume, 0.25f, 0.01f);
  EXPECT_FALSE(p->isAvailable);
  engine.Run(2.1);
  EXPECT_TRUE(p->isAvailable);
  EXPECT_FALSE(p->audioSource->isPlaying());
}

TEST_F(SoundFxTest, VolumeIsStoredOnlyBySetGlobalVolume) {
  audio::SoundFxManager* m = Make();
  // This call takes a percentage: 40 becomes 0.4. The missing key afterwards also shows that
  // creation stores no default volume.
  m->OnSoundVolumeChanged(40);
  EXPECT_FLOAT_EQ(m->globalVolume, 0.4f);
  EXPECT_FALSE(eng::PlayerPrefs::HasKey("soundVolume"));
  m->SetGlobalVolume(0.8f);
  EXPECT_FLOAT_EQ(eng::PlayerPrefs::GetFloat("soundVolume"), 0.8f);
  m->SetGlobalVolume(7.0f);  // out of range: clamped, with a log line
  EXPECT_FLOAT_EQ(m->globalVolume, 1.0f);
}

TEST_F(SoundFxTest, ASecondManagerDestroysItselfAndTheFirstSurvivesScreenLoads) {
  engine->RegisterScene(
      "A", [](eng::Engine& e) { e.CreateObject("SoundFxManager")->AddComponent<audio::SoundFxManager>(); });
  engine->RegisterScene(
      "B", [](eng::Engine& e) { e.CreateObject("SoundFxManager")->AddComponent<audio::SoundFxManager>(); });
  engine->LoadSceneNow("A");
  audio::SoundFxManager* first = audio::SoundFxManager::GetInstance();
  ASSERT_NE(first, nullptr);
  first->SetGlobalVolume(0.2f);
  first->TurnOn(false);
  engine->LoadSceneNow("B");
  engine.Step();
  // Volume 0.2 and off are in the store too, so a replacement manager would show the same values.
  // The pointer comparison is what proves that the first one survived.
  EXPECT_EQ(audio::SoundFxManager::GetInstance(), first);
  EXPECT_EQ(engine->FindObjectsOfType<audio::SoundFxManager>().size(), 1u);
  EXPECT_EQ(first->audioSources.size(), 32u);
  EXPECT_FLOAT_EQ(first->globalVolume, 0.2f);
  EXPECT_FALSE(first->IsOn());
}

TEST_F(SoundFxTest, EmptySlotsTakeTheRegisteredClips) {
  auto click = SecondsClip("click", 0.1f);
  auto chime0 = SecondsClip("c0", 0.1f);
  auto chime1 = SecondsClip("c1", 0.1f);
  // Clips are registered before Make because the empty slots are filled during creation.
  engine->resources().Add<eng::AudioClip>("buttonClickSound", click);
  engine->resources().Add<eng::AudioClip>("cardMatchedInSpareDeckSound0", chime0);
  engine->resources().Add<eng::AudioClip>("cardMatchedInSpareDeckSound1", chime1);
  audio::SoundFxManager* m = Make();
  EXPECT_EQ(m->buttonClickSound, click);
  // Names ending in 0 and 1 fill the list in that order; a slot with no registered clip, as on the
  // next line, stays null.
  EXPECT_EQ(m->cardMatchedInSpareDeckSound, (std::vector<std::shared_ptr<eng::AudioClip>>{chime0, chime1}));
  EXPECT_EQ(m->levelClearSound, nullptr);
  m->PlayClickSound();
  EXPECT_TRUE(m->IsPlaying(click));
  m->StopAllSounds();
  EXPECT_FALSE(m->IsPlaying(click));
}

}  // namespace
