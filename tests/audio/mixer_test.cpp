#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <thread>
#include <vector>

#include "audio_test_support.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/voice_mixer.h"
#include "engine/audio/wav_writer.h"
#include "engine/core/game_object.h"

namespace {

using audio_test::RampClip;
using eng::AudioSource;

struct MixerTest : ::testing::Test {
  audio_test::TestEngine engine;
  eng::AudioSystem& audio = engine->audio();
  // The kernel's arithmetic at unity, without the default headroom.
  MixerTest() { audio.SetMasterVolume(1); }

  AudioSource* Source(const std::shared_ptr<eng::AudioClip>& clip, float volume = 1, float pitch = 1,
                      bool loop = false) {
    auto* s = engine->CreateObject("src")->AddComponent<AudioSource>();
    s->SetClip(clip);
    s->volume = volume;
    s->pitch = pitch;
    s->loop = loop;
    return s;
  }
  std::vector<float> Mix(int frames) {
    audio.Update(0);
    std::vector<float> out(2 * static_cast<size_t>(frames), 99.0f);
    audio.Mix(out.data(), frames);
    return out;
  }
};

TEST_F(MixerTest, SourcesAddAndVolumeScales) {
  auto a = RampClip("a", 1000, 48000, 0.4f);
  auto b = RampClip("b", 1000, 48000, 0.2f);
  Source(a, 1.0f)->Play();
  Source(b, 0.5f)->Play();
  audio.SetMasterVolume(0.5f);
  const auto out = Mix(500);
  for (int i = 0; i < 500; ++i) {
    const float want = 0.5f * (a->DecodedSamples()[i] + 0.5f * b->DecodedSamples()[i]);
    ASSERT_FLOAT_EQ(out[2 * i], want) << i;
    ASSERT_FLOAT_EQ(out[2 * i + 1], want) << i;
  }
}

TEST_F(MixerTest, PitchTwoPlaysEverySecondSampleInHalfTheTime) {
  auto clip = RampClip("c", 4800);
  AudioSource* s = Source(clip, 1, 2);
  s->Play();
  const auto out = Mix(3000);
  for (int i = 0; i < 2400; ++i) ASSERT_FLOAT_EQ(out[2 * i], clip->DecodedSamples()[2 * i]) << i;
  for (int i = 2400; i < 3000; ++i) ASSERT_EQ(out[2 * i], 0.0f) << i;
  audio.Update(0);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(audio.voicesInUse(), 0);  // a finished one-shot gives its voice back
}

TEST_F(MixerTest, ClipRateIsConvertedToTheOutputRate) {
  // 0.1 s at 24 kHz lasts 4800 output frames; halfway samples are interpolated.
  auto clip = RampClip("slow", 2400, 24000);
  Source(clip)->Play();
  const auto out = Mix(5000);
  EXPECT_FLOAT_EQ(out[2 * 10], clip->DecodedSamples()[5]);
  EXPECT_FLOAT_EQ(out[2 * 11], 0.5f * (clip->DecodedSamples()[5] + clip->DecodedSamples()[6]));
  EXPECT_NE(out[2 * 4797], 0.0f);
  EXPECT_EQ(out[2 * 4800], 0.0f);
}

TEST_F(MixerTest, StereoClipKeepsItsChannelsAndALoudSumStaysBelowFullScale) {
  auto clip = eng::AudioClip::Create("st", {0.9f, -0.3f, 0.9f, -0.3f, 0.9f, -0.3f}, 2, 48000);
  Source(clip)->Play();
  Source(clip)->Play();
  const auto out = Mix(2);
  // 1.8 is bent down under the ceiling; both sides by the same gain.
  EXPECT_GT(out[0], eng::mixer::SoftLimiter::kKnee);
  EXPECT_LT(out[0], eng::mixer::SoftLimiter::kCeiling);
  EXPECT_FLOAT_EQ(out[1], -out[0] / 3);
}

TEST_F(MixerTest, LoopWrapsAndPauseHoldsThePosition) {
  auto clip = RampClip("loop", 100);
  AudioSource* s = Source(clip, 1, 1, true);
  s->Play();
  auto out = Mix(250);
  for (int i = 0; i < 250; ++i) ASSERT_FLOAT_EQ(out[2 * i], clip->DecodedSamples()[i % 100]) << i;
  EXPECT_NEAR(s->time(), 50.0f / 48000, 1e-6);

  s->Pause();
  EXPECT_FALSE(s->isPlaying());
  out = Mix(480);
  for (int i = eng::mixer::kTailFrames; i < 480; ++i) ASSERT_EQ(out[2 * i], 0.0f) << i;
  EXPECT_NEAR(s->time(), 50.0f / 48000, 1e-6);

  s->UnPause();
  EXPECT_TRUE(s->isPlaying());
  out = Mix(480);
  EXPECT_NE(out[2 * 479], 0.0f);
  EXPECT_NEAR(s->time(), 30.0f / 48000, 1e-6);  // 50 + 480 frames, wrapped at 100
}

TEST_F(MixerTest, AOneShotEndingExactlyAtABufferEndIsDoneAndReadsNothingMore) {
  auto clip = RampClip("exact", 480);
  AudioSource* s = Source(clip);
  s->Play();
  auto out = Mix(480);
  EXPECT_FLOAT_EQ(out[2 * 479], clip->DecodedSamples()[479]);
  out = Mix(480);  // nothing left: silence, and no read past the clip
  for (float v : out) ASSERT_EQ(v, 0.0f);
  engine.Step();
  EXPECT_FALSE(s->isPlaying());
}

TEST_F(MixerTest, StopAndRestartCutCleanly) {
  auto clip = RampClip("x", 48000);
  AudioSource* s = Source(clip);
  s->Play();
  Mix(480);
  s->Stop();
  auto out = Mix(480);
  // A short fade instead of a click, then silence.
  EXPECT_NE(out[0], 0.0f);
  EXPECT_LT(std::fabs(out[2 * (eng::mixer::kTailFrames - 1)]), std::fabs(out[0]));
  for (int i = eng::mixer::kTailFrames; i < 480; ++i) ASSERT_EQ(out[2 * i], 0.0f) << i;
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0f);

  s->SetTime(0.5f);
  s->Play();
  out = Mix(1);
  EXPECT_FLOAT_EQ(out[0], clip->DecodedSamples()[24000]);
}

TEST(AudioSystemHeadless, WithoutAnOutputSourcesStillReachTheirEnd) {
  audio_test::TestEngine engine;
  auto* s = engine->CreateObject("src")->AddComponent<AudioSource>();
  s->SetClip(audio_test::SecondsClip("half", 0.5f));
  s->Play();
  engine.Run(0.3);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.3f - 1.0f / 60, 0.02f);  // the frame that started it does not count
  engine.Run(0.3);
  EXPECT_FALSE(s->isPlaying());
}

TEST(AudioSystemThreads, MixOnAnotherThreadWhileTheGameChangesSources) {
  audio_test::TestEngine engine;
  eng::AudioSystem& audio = engine->audio();
  auto clip = audio_test::SecondsClip("t", 0.05f);
  std::vector<AudioSource*> sources;
  for (int i = 0; i < 40; ++i) {
    sources.push_back(engine->CreateObject("s")->AddComponent<AudioSource>());
    sources.back()->SetClip(clip);
  }
  std::atomic<bool> done{false};
  std::atomic<bool> bad{false};
  std::thread device([&] {
    std::vector<float> buf(2 * 256);
    while (!done.load()) {
      audio.Mix(buf.data(), 256);
      for (float f : buf)
        if (!(f >= -1 && f <= 1)) bad = true;
    }
  });
  for (int frame = 0; frame < 300; ++frame) {
    for (size_t i = 0; i < sources.size(); ++i) {
      AudioSource* s = sources[i];
      if ((frame + i) % 7 == 0) s->Play();
      if ((frame + i) % 11 == 0) s->Stop();
      if ((frame + i) % 5 == 0) s->loop = !s->loop;
      s->volume = static_cast<float>((frame + i) % 10) / 10;
      (void)s->isPlaying();
      (void)s->time();
    }
    engine.Step();
  }
  done = true;
  device.join();
  EXPECT_FALSE(bad);
  EXPECT_LE(audio.voicesInUse(), eng::AudioSystem::kMaxVoices);
}

TEST(AudioClipCreate, RejectsWhatCannotPlay) {
  struct Case {
    std::vector<float> samples;
    int channels, rate;
  };
  const std::vector<Case> bad = {{{0.1f}, 3, 48000}, {{0.1f}, 1, 1000}, {{}, 1, 48000}, {{0.1f, 0.2f, 0.3f}, 2, 44100}};
  for (const Case& c : bad) EXPECT_EQ(eng::AudioClip::Create("bad", c.samples, c.channels, c.rate), nullptr);
  auto ok = eng::AudioClip::Create("ok", {0.1f, NAN, 0.3f, INFINITY}, 2, 44100);
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->frames(), 2);
  EXPECT_EQ(ok->DecodedSamples()[1], 0.0f);
  EXPECT_EQ(ok->DecodedSamples()[3], 0.0f);
}

// A tune drawn on another thread is registered before its samples exist: it plays
// as silence, keeps its voice, and starts from its first frame once filled.
TEST_F(MixerTest, APendingClipIsSilentThenStartsFromItsBeginning) {
  auto clip = eng::AudioClip::CreatePending("tune", 1, 48000);
  ASSERT_NE(clip, nullptr);
  AudioSource* s = Source(clip, 1, 1, true);
  s->Play();
  for (float v : Mix(480)) ASSERT_EQ(v, 0.0f);
  audio.Update(0);
  EXPECT_TRUE(s->isPlaying());
  std::vector<float> samples(1000);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.001f * static_cast<float>(i % 500) - 0.2f;
  ASSERT_TRUE(clip->Fill(samples));
  EXPECT_FALSE(clip->Fill(samples));  // samples never change once there
  const auto want = clip->DecodedSamples();
  const auto out = Mix(480);
  for (int i = 0; i < 480; ++i) ASSERT_FLOAT_EQ(out[2 * i], want[static_cast<size_t>(i)]) << i;
}

// A clip may let go of its samples while it plays: the sound ends with the usual
// fade, read from samples the system still holds; the system lets go of them once
// the mixer has moved past them (however small its buffers); filled again, the
// clip plays anew.
TEST_F(MixerTest, DroppedSamplesFadeOutAreLetGoOfOnceUnreadAndARefillPlaysAgain) {
  struct Case {
    int buffer;  // frames per mix
  } cases[] = {{480}, {10}};
  for (const Case& k : cases) {
    auto clip = RampClip("tune", 4800, 48000, 0.5f);
    const auto samples = clip->DecodedSamples();
    std::weak_ptr<const eng::AudioClip::Pcm> held = clip->pcm();
    AudioSource* s = Source(clip, 1, 1, true);
    s->Play();
    Mix(k.buffer);
    clip->DropSamples();
    EXPECT_FALSE(clip->ready());
    EXPECT_EQ(clip->data(), nullptr);
    EXPECT_FALSE(held.expired()) << "the mixer may still read them";
    std::vector<float> heard;
    for (int done = 0; done < 4 * eng::mixer::kTailFrames; done += k.buffer) {
      const auto out = Mix(k.buffer);
      heard.insert(heard.end(), out.begin(), out.end());
      if (done + k.buffer < eng::mixer::kTailFrames) {
        EXPECT_FALSE(held.expired()) << k.buffer << " at " << done;
      }
    }
    EXPECT_NE(heard[0], 0.0f) << "a fade, not a click";
    for (size_t i = 2 * eng::mixer::kTailFrames; i < heard.size(); ++i) ASSERT_EQ(heard[i], 0.0f) << k.buffer;
    Mix(k.buffer);
    EXPECT_TRUE(held.expired()) << k.buffer << ": unread samples are let go of";
    EXPECT_FALSE(s->isPlaying()) << "without its samples the sound has ended";

    ASSERT_TRUE(clip->Fill(samples));
    EXPECT_FALSE(clip->Fill(samples));
    s->Play();
    const auto out = Mix(k.buffer);
    for (int i = 0; i < k.buffer; ++i) ASSERT_FLOAT_EQ(out[2 * i], samples[static_cast<size_t>(i)]) << k.buffer;
    s->Stop();
    Mix(k.buffer);
  }
}

// The system holds only what the mixer may still read: a clip nobody plays any
// more goes when the game lets go of it.
TEST_F(MixerTest, AClipNobodyHoldsIsFreedOnceTheMixerHasMovedOn) {
  std::weak_ptr<const eng::AudioClip::Pcm> held;
  {
    auto clip = RampClip("once", 480, 48000, 0.5f);
    held = clip->pcm();
    Source(clip)->Play();
  }
  Mix(480);
  EXPECT_FALSE(held.expired());
  Mix(480);
  Mix(480);
  EXPECT_FALSE(held.expired()) << "its source still holds the clip";
  engine->FindObjectsOfType<AudioSource>().front()->SetClip(nullptr);
  Mix(480);
  Mix(480);
  EXPECT_TRUE(held.expired());
}

// A clip drawn on demand asks for its samples once when a source takes it, keeps
// them while any source holds it, and lets them go with the last one; samples that
// come after every source has let go are not kept, nor drawn if not yet begun.
TEST_F(MixerTest, AClipDrawnOnDemandIsInMemoryOnlyWhileASourceHoldsIt) {
  auto clip = eng::AudioClip::CreatePending("tune", 1, 48000);
  ASSERT_NE(clip, nullptr);
  int asked = 0;
  clip->DrawOnDemand([&] { ++asked; });
  const std::vector<int16_t> samples(4800, 1000);
  auto fill = [&] { return clip->StillWanted() && clip->FillWanted(samples); };

  AudioSource* a = Source(clip, 1, 1, true);
  AudioSource* b = Source(clip, 1, 1, true);
  EXPECT_EQ(asked, 1) << "one request until the samples come";
  ASSERT_TRUE(fill());
  a->Play();
  for (size_t i = 0; i < 20; ++i) ASSERT_EQ(Mix(480)[2 * i], eng::AudioClip::Decode(1000));
  a->SetClip(nullptr);
  EXPECT_TRUE(clip->ready()) << "the other source still holds it";
  std::weak_ptr<const eng::AudioClip::Pcm> held = clip->pcm();
  engine->Destroy(b->gameObject());
  engine.Step();
  EXPECT_FALSE(clip->ready());
  Mix(480);
  Mix(480);
  EXPECT_TRUE(held.expired()) << "let go of once unread";

  // Taken again, asked again; let go of before the drawing ends, the samples are
  // not kept, and a request not yet begun is dropped.
  a->SetClip(clip);
  EXPECT_EQ(asked, 2);
  a->SetClip(nullptr);
  EXPECT_FALSE(clip->FillWanted(samples));
  EXPECT_FALSE(clip->ready());
  a->SetClip(clip);
  EXPECT_EQ(asked, 3);
  a->SetClip(nullptr);
  EXPECT_FALSE(clip->StillWanted());
  a->SetClip(clip);
  EXPECT_EQ(asked, 4) << "a dropped request is asked for again";
  ASSERT_TRUE(fill());
  EXPECT_TRUE(clip->ready());

  // Not drawn on demand, a clip keeps what it is given.
  clip->DrawOnDemand(nullptr);
  a->SetClip(nullptr);
  EXPECT_TRUE(clip->ready());
}

TEST(AudioClipCreate, KeepsSixteenBitsAndClipsBeyondFullScale) {
  auto clip = eng::AudioClip::Create("c", {0.5f, -0.25f, 1.5f, -3.0f}, 1, 48000);
  ASSERT_NE(clip, nullptr);
  const auto s = clip->DecodedSamples();
  EXPECT_NEAR(s[0], 0.5f, 1.0f / 32767);
  EXPECT_NEAR(s[1], -0.25f, 1.0f / 32767);
  EXPECT_EQ(s[2], 1.0f);
  EXPECT_EQ(s[3], -1.0f);
}

TEST(WavWriter, HeaderCarriesTheFinalSizes) {
  const std::string path = ::testing::TempDir() + "audio_test.wav";
  ASSERT_TRUE(eng::WavWriter::WriteFile(path, {0.0f, 1.0f, -1.0f, 0.5f, 2.0f, 0.0f}, 48000, 2));
  std::ifstream f(path, std::ios::binary);
  std::vector<unsigned char> b((std::istreambuf_iterator<char>(f)), {});
  ASSERT_EQ(b.size(), 44u + 12u);
  auto u32 = [&](int at) { return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (b[at + 3] << 24); };
  EXPECT_EQ(u32(4), 36 + 12);
  EXPECT_EQ(u32(24), 48000);
  EXPECT_EQ(u32(40), 12);
  EXPECT_EQ(b[46] | (b[47] << 8), 32767);  // 1.0
  EXPECT_EQ(b[52] | (b[53] << 8), 32767);  // 2.0 clamped
  std::remove(path.c_str());
}

}  // namespace
