// Cost of the mixer: one 10 ms buffer with 32 sources playing, which is what the
// sound pool can ask of it at worst.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace {

void BM_Mix32Sources10ms(benchmark::State& state) {
  eng::EngineOptions o;
  o.clock = std::make_shared<eng::ManualClock>();
  eng::Engine engine(o);
  eng::AudioSystem& audio = engine.audio();
  std::vector<float> samples(48000);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<float>(i % 200) / 400.0f - 0.25f;
  auto mono = eng::AudioClip::Create("mono", samples, 1, 48000);
  auto stereo = eng::AudioClip::Create("stereo", samples, 2, 44100);
  for (int i = 0; i < 32; ++i) {
    auto* s = engine.CreateObject("s")->AddComponent<eng::AudioSource>();
    s->SetClip(i % 4 == 0 ? stereo : mono);
    s->loop = true;
    s->pitch = 0.9f + 0.02f * static_cast<float>(i);  // pitches that need interpolation
    s->volume = 0.03f;
    s->Play();
  }
  audio.Update(0);
  const int frames = audio.sampleRate() / 100;
  std::vector<float> out(2 * static_cast<size_t>(frames));
  for (auto _ : state) {
    audio.Mix(out.data(), frames);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * frames);
}
BENCHMARK(BM_Mix32Sources10ms);

}  // namespace
