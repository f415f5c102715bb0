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
#include "engine/core/game_object.h"

namespace {

struct GameSoundsTest : ::testing::Test {
  static void SetUpTestSuite() {
    engine = new audio_test::TestEngine;
    RegisterGameSounds(**engine);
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
  for (float s : c.samples()) p = std::max(p, std::fabs(s));
  return p;
}

TEST_F(GameSoundsTest, EveryManagerSlotFindsItsClip) {
  auto* fx = (*engine)->CreateObject("SoundFxManager")->AddComponent<SoundFxManager>();
  for (const auto* slot : {&fx->cardClickedSound, &fx->cantMoveCardSound, &fx->extraCardClickedSound,
                           &fx->joystickNavSound, &fx->buttonClickSound, &fx->startLevelSound, &fx->newRowSound,
                           &fx->scoreSound, &fx->worldUnlockSound, &fx->levelClearSound, &fx->newHighScoreSound})
    EXPECT_NE(*slot, nullptr);
  EXPECT_EQ(fx->cardMatchedInSpareDeckSound.size(), 4u);
  auto* music = (*engine)->CreateObject("MusicManager")->AddComponent<MusicManager>();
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
    const auto& s = c->samples();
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
    const auto& s = c->samples();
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

}  // namespace
