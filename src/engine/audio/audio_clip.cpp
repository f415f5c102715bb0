#include "engine/audio/audio_clip.h"

#include <cmath>

#include "engine/core/log.h"

namespace eng {

AudioClip::AudioClip(Private, std::string name, std::vector<float> samples, int channels, int rate)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      channels_(channels),
      rate_(rate),
      frames_(static_cast<int64_t>(samples_.size()) / channels) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> interleaved, int channels,
                                             int sampleRate) {
  if (channels != 1 && channels != 2) {
    log::Error("AudioClip::Create: clip \"{}\" has {} channels; only 1 or 2 can play", name, channels);
    return nullptr;
  }
  if (sampleRate < kMinRate || sampleRate > kMaxRate) {
    log::Error("AudioClip::Create: clip \"{}\" has sample rate {}; expected {} to {}", name, sampleRate, kMinRate,
               kMaxRate);
    return nullptr;
  }
  if (interleaved.empty() || interleaved.size() % static_cast<size_t>(channels) != 0) {
    log::Error("AudioClip::Create: clip \"{}\" has {} samples, not a whole number of {}-channel frames", name,
               interleaved.size(), channels);
    return nullptr;
  }
  size_t bad = 0;
  for (float& s : interleaved)
    if (!std::isfinite(s)) {
      s = 0;
      ++bad;
    }
  if (bad) log::Warn("AudioClip::Create: clip \"{}\": {} samples were not finite and are silenced", name, bad);
  return std::make_shared<AudioClip>(Private{}, std::move(name), std::move(interleaved), channels, sampleRate);
}

}  // namespace eng
