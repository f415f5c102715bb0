#pragma once
// A headless engine stepped one exact frame at a time, and small clips to play.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"

namespace audio_test {

struct TestEngine {
  std::shared_ptr<eng::ManualClock> clock = std::make_shared<eng::ManualClock>();
  std::unique_ptr<eng::Engine> engine;

  TestEngine() {
    eng::EngineOptions o;
    o.clock = clock;
    engine = std::make_unique<eng::Engine>(std::move(o));
  }
  eng::Engine* operator->() { return engine.get(); }
  eng::Engine& operator*() { return *engine; }
  void Step(double dt = 1.0 / 60.0, int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      clock->Advance(dt);
      engine->Frame();
    }
  }
  // Steps whole frames covering `seconds`.
  void Run(double seconds, double dt = 1.0 / 60.0) { Step(dt, static_cast<int>(seconds / dt + 0.5)); }
};

// A mono clip whose samples are distinct, so mixing errors show.
inline std::shared_ptr<eng::AudioClip> RampClip(const std::string& name, int frames, int rate = 48000,
                                                float scale = 0.5f) {
  std::vector<float> s(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) s[static_cast<size_t>(i)] = scale * static_cast<float>(i % 97 + 1) / 97.0f;
  return eng::AudioClip::Create(name, std::move(s), 1, rate);
}

inline std::shared_ptr<eng::AudioClip> SecondsClip(const std::string& name, float seconds) {
  return RampClip(name, static_cast<int>(seconds * 48000));
}

}  // namespace audio_test
