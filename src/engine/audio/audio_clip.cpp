#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace eng {

AudioClip::AudioClip(Private, std::string name, int channels, int rate)
    : name_(std::move(name)), channels_(channels), rate_(rate) {}

std::shared_ptr<AudioClip> AudioClip::CreatePending(std::string name, int channels, int sampleRate) {
  if (channels != 1 && channels != 2) {
    log::Error("AudioClip::Create: clip \"{}\" has {} channels; only 1 or 2 can play", name, channels);
    return nullptr;
  }
  if (sampleRate < kMinRate || sampleRate > kMaxRate) {
    log::Error("AudioClip::Create: clip \"{}\" has sample rate {}; expected {} to {}", name, sampleRate, kMinRate,
               kMaxRate);
    return nullptr;
  }
  return std::make_shared<AudioClip>(Private{}, std::move(name), channels, sampleRate);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, const std::vector<float>& interleaved, int channels,
                                             int sampleRate) {
  auto clip = CreatePending(std::move(name), channels, sampleRate);
  if (!clip || !clip->Fill(interleaved)) return nullptr;
  return clip;
}

bool AudioClip::Fill(const std::vector<float>& interleaved) {
  if (ready()) {
    log::Error("AudioClip::Fill: clip \"{}\" already has its samples", name_);
    return false;
  }
  if (interleaved.empty() || interleaved.size() % static_cast<size_t>(channels_) != 0) {
    log::Error("AudioClip::Create: clip \"{}\" has {} samples, not a whole number of {}-channel frames", name_,
               interleaved.size(), channels_);
    return false;
  }
  size_t bad = 0;
  samples_.resize(interleaved.size());
  for (size_t i = 0; i < interleaved.size(); ++i) {
    float s = interleaved[i];
    if (!std::isfinite(s)) {
      s = 0;
      ++bad;
    }
    samples_[i] = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * kScale));
  }
  if (bad) log::Warn("AudioClip::Create: clip \"{}\": {} samples were not finite and are silenced", name_, bad);
  frames_ = static_cast<int64_t>(samples_.size()) / channels_;
  ready_.store(true, std::memory_order_release);
  return true;
}

std::vector<float> AudioClip::DecodedSamples() const {
  if (!ready()) return {};
  std::vector<float> out(samples_.size());
  std::transform(samples_.begin(), samples_.end(), out.begin(), Decode);
  return out;
}

}  // namespace eng
