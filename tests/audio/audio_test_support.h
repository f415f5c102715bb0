#pragma once
// A headless engine stepped one exact frame at a time, and small clips to play.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "support/test_engine.h"

namespace audio_test {

using TestEngine = testing_support::TestEngine;

// A mono clip whose samples are distinct, so mixing errors show.
inline std::shared_ptr<eng::AudioClip> RampClip(const std::string& name, int frames, int rate = 48000,
                                                float scale = 0.5f) {
  std::vector<float> s(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i) s[static_cast<size_t>(i)] = scale * static_cast<float>(i % 97 + 1) / 97.0f;
  return eng::AudioClip::Create(name, s, 1, rate);
}

inline std::shared_ptr<eng::AudioClip> SecondsClip(const std::string& name, float seconds) {
  return RampClip(name, static_cast<int>(seconds * 48000));
}

}  // namespace audio_test
