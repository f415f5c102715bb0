#include "content/sounds/game_sounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "audio/music_manager.h"
#include "audio/sound_fx_manager.h"
#include "audio_test_support.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"

namespace {

struct GameSoundsTest : ::testing::Test {
  static void SetUpTestSuite() {
    engine = new audio_test::TestEngine;
    content::sounds::RegisterGameSounds(**engine);
    content::sounds::WaitForGameMusic(**engine);
  }
  static void TearDownTestSuite() {
    delete engine;
    engine = nullptr;
  }
  static std::shared_ptr<eng::AudioClip> Clip(const std::string& name) {
    return (*engine)->resources().Get<eng::AudioClip>(name);
  }
  static audio_test::TestEngine* engine;
};
audio_test::TestEngine* GameSoundsTest::engine = nullptr;

float Peak(const eng::AudioClip& c) {
  float p = 0;
  for (float s : c.DecodedSamples()) p = std::max(p, std::fabs(s));
  return p;
}

TEST_F(GameSoundsTest, EveryManagerSlotFindsItsClip) {
  auto* fx = (*engine)->CreateObject("SoundFxManager")->AddComponent<audio::SoundFxManager>();
  for (const auto* slot : {&fx->cardClickedSound, &fx->cantMoveCardSound, &fx->extraCardClickedSound,
                           &fx->joystickNavSound, &fx->buttonClickSound, &fx->startLevelSound, &fx->newRowSound,
                           &fx->scoreSound, &fx->worldUnlockSound, &fx->levelClearSound, &fx->newHighScoreSound})
    EXPECT_NE(*slot, nullptr);
  EXPECT_EQ(fx->cardMatchedInSpareDeckSound.size(), 4u);
  auto* music = (*engine)->CreateObject("MusicManager")->AddComponent<audio::MusicManager>();
  EXPECT_EQ(music->defaultMusicAudioClip.size(), 2u);
  EXPECT_NE(Clip("BoardMusic"), nullptr);
}

TEST_F(GameSoundsTest, EffectsAreShortAndStartAndEndInSilence) {
  const std::vector<std::string> names = {
      "cardClickedSound", "cantMoveCardSound", "cardMatchedInSpareDeckSound0", "cardMatchedInSpareDeckSound3",
      "extraCardClickedSound", "joystickNavSound", "buttonClickSound", "startLevelSound", "newRowSound",
      "scoreSound", "worldUnlockSound", "levelClearSound", "newHighScoreSound"};
  for (const std::string& n : names) {
    auto c = Clip(n);
    ASSERT_NE(c, nullptr) << n;
    EXPECT_EQ(c->frequency(), 48000) << n;
    EXPECT_LT(c->length(), 3.0f) << n;
    const float peak = Peak(*c);
    EXPECT_GT(peak, 0.2f) << n;
    EXPECT_LE(peak, 0.6f) << n;
    const auto& s = c->DecodedSamples();
    EXPECT_LT(std::fabs(s.front()), 1e-3f) << n;
    for (size_t i = s.size() - 48; i < s.size(); ++i) ASSERT_LT(std::fabs(s[i]), 1e-3f) << n << " at the end";
  }
}

TEST_F(GameSoundsTest, TunesLoopWithoutASeam) {
  for (const std::string n : {"TitleMusic0", "TitleMusic1", "BoardMusic"}) {
    auto c = Clip(n);
    ASSERT_NE(c, nullptr) << n;
    ASSERT_EQ(c->channels(), 2) << n;
    EXPECT_GE(c->length(), 16.0f) << n;
    EXPECT_LE(c->length(), 30.0f) << n;
    EXPECT_LE(Peak(*c), 0.35f) << n;
    // The jump from the last frame back to the first is no bigger than a typical step
    // inside the tune.
    const auto& s = c->DecodedSamples();
    const size_t frames = s.size() / 2;
    for (int ch = 0; ch < 2; ++ch) {
      std::vector<float> steps;
      for (size_t i = 1; i < frames; ++i) steps.push_back(std::fabs(s[2 * i + ch] - s[2 * (i - 1) + ch]));
      std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
      const float typical = steps[steps.size() * 99 / 100];
      const float seam = std::fabs(s[ch] - s[2 * (frames - 1) + ch]);
      EXPECT_LE(seam, typical) << n << " channel " << ch;
    }
  }
}

// The loudness of a clip's loudest 50 ms (RMS over both channels).
float Loudest50ms(const eng::AudioClip& c) {
  const auto& s = c.DecodedSamples();
  const size_t window = size_t(c.frequency() / 20) * size_t(c.channels());
  std::vector<double> sum(s.size() + 1, 0.0);
  for (size_t i = 0; i < s.size(); ++i) sum[i + 1] = sum[i] + double(s[i]) * s[i];
  double best = 0;
  for (size_t i = 0; i + window <= s.size(); i += window / 4) best = std::max(best, sum[i + window] - sum[i]);
  return float(std::sqrt(best / double(window)));
}

TEST_F(GameSoundsTest, EffectsStandClearlyAboveTheBoardTune) {
  // The tune at the default music volume against the effects of play at full
  // sound volume; the draw swish, heard at every draw, is the quietest of them.
  // (The clicks are too short for this measure; they stand out by their edge.)
  const float music = 0.45f * Loudest50ms(*Clip("BoardMusic"));
  for (const char* effect : {"extraCardClickedSound", "cantMoveCardSound", "cardMatchedInSpareDeckSound0"}) {
    const float db = 20 * std::log10(Loudest50ms(*Clip(effect)) / music);
    EXPECT_GE(db, 10) << effect;
  }
}

TEST_F(GameSoundsTest, TheBusiestMomentOnTheBoardStaysBelowFullScale) {
  // Return on a focused card that does not fit (two clicks and the bump), as the
  // chimes of cards played just before land, a draw swishes and the focus ticks
  // twice, over the board's tune: everything the board can sound at once.
  struct Voice {
    const char* clip;
    float volume;
  } voices[] = {
      {"cardClickedSound", 1},
      {"cardClickedSound", 1},
      {"cantMoveCardSound", 1},
      {"cardMatchedInSpareDeckSound0", 1},
      {"cardMatchedInSpareDeckSound1", 1},
      {"cardMatchedInSpareDeckSound2", 1},
      {"extraCardClickedSound", 1},
      {"joystickNavSound", 1},
      {"joystickNavSound", 1},
      {"BoardMusic", 0.45f},  // the stored music volume's default
  };
  eng::AudioSystem& audio = (*engine)->audio();
  std::vector<eng::AudioSource*> sources;
  for (const Voice& v : voices) {
    auto* src = (*engine)->CreateObject("voice")->AddComponent<eng::AudioSource>();
    src->SetClip(Clip(v.clip));
    ASSERT_NE(src->clip(), nullptr) << v.clip;
    src->volume = v.volume;
    src->Play();
    sources.push_back(src);
  }
  audio.Update((*engine)->time().unscaledDeltaTime);
  float peak = 0;
  std::vector<float> out(2 * 480);
  for (int buffer = 0; buffer < 150; ++buffer) {  // 1.5 seconds
    audio.Mix(out.data(), 480);
    for (float x : out) peak = std::max(peak, std::fabs(x));
  }
  EXPECT_LT(peak, 1.0f);
  EXPECT_LE(peak, eng::mixer::SoftLimiter::kCeiling);
  EXPECT_GT(peak, 0.5f) << "turned down, not silenced";
  for (eng::AudioSource* src : sources) src->Stop();
  audio.Update((*engine)->time().unscaledDeltaTime);
  audio.DetachOutput();
}

// Outside the checks that keep every tune, a tune is in memory only while a source
// holds it: the title's tune, then the board's in its place.
TEST(GameSoundsMemory, OnlyTheTuneASourceHoldsIsDrawn) {
  audio_test::TestEngine engine;
  content::sounds::RegisterGameSounds(*engine);
  content::sounds::DrawMusicBeforeItPlays(*engine);
  auto clip = [&](const char* name) { return engine->resources().Get<eng::AudioClip>(name); };
  auto ready = [&] {
    std::string r;
    for (const char* n : {"TitleMusic0", "TitleMusic1", "BoardMusic"}) r += clip(n)->ready() ? "1" : "0";
    return r;
  };
  EXPECT_EQ(ready(), "000");
  EXPECT_TRUE(clip("cardClickedSound")->ready()) << "the effects are all there";
  auto* src = engine->CreateObject("music")->AddComponent<eng::AudioSource>();
  src->SetClip(clip("TitleMusic0"));
  EXPECT_EQ(ready(), "100");
  EXPECT_GT(clip("TitleMusic0")->length(), 20.0f);
  src->SetClip(clip("BoardMusic"));
  EXPECT_EQ(ready(), "001");
  src->SetClip(nullptr);
  EXPECT_EQ(ready(), "000");
}

}  // namespace
