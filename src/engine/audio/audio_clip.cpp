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
  auto pcm = std::make_shared<Pcm>();
  size_t bad = 0;
  pcm->samples.resize(interleaved.size());
  for (size_t i = 0; i < interleaved.size(); ++i) {
    float s = interleaved[i];
    if (!std::isfinite(s)) {
      s = 0;
      ++bad;
    }
    pcm->samples[i] = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * kScale));
  }
  if (bad) log::Warn("AudioClip::Create: clip \"{}\": {} samples were not finite and are silenced", name_, bad);
  pcm->channels = channels_;
  pcm->rate = rate_;
  pcm->frames = static_cast<int64_t>(pcm->samples.size()) / channels_;
  std::lock_guard lock(mutex_);
  if (pcm_) {
    log::Error("AudioClip::Fill: clip \"{}\" already has its samples", name_);
    return false;
  }
  frames_ = pcm->frames;
  pcm_ = std::move(pcm);
  ready_.store(true, std::memory_order_release);
  return true;
}

void AudioClip::DropSamples() {
  std::shared_ptr<const Pcm> gone;
  std::lock_guard lock(mutex_);
  ready_.store(false, std::memory_order_release);
  gone = std::move(pcm_);
  frames_ = 0;
}

std::shared_ptr<const AudioClip::Pcm> AudioClip::pcm() const {
  std::lock_guard lock(mutex_);
  return pcm_;
}

const int16_t* AudioClip::data() const {
  std::lock_guard lock(mutex_);
  return pcm_ ? pcm_->samples.data() : nullptr;
}

std::vector<float> AudioClip::DecodedSamples() const {
  const std::shared_ptr<const Pcm> p = pcm();
  if (!p) return {};
  std::vector<float> out(p->samples.size());
  std::transform(p->samples.begin(), p->samples.end(), out.begin(), Decode);
  return out;
}

}  // namespace eng
