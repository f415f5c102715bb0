/*
 * Keeps a clip's samples as one shared, unchanging block that can be put in place, dropped and put
 * in place again. Both forms of Fill end in Store, which checks the layout and installs the block
 * under the mutex. For a clip drawn on demand, Hold sends the request when samples are lacking,
 * the drawer answers through StillWanted and FillWanted, and the last LetGo drops the block.
 * Readers that take the shared pointer keep their block alive whatever the clip does afterwards.
 */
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

int16_t AudioClip::Encode(float s) {
  // Finiteness is tested before the clamp because a NaN passes through std::clamp and has no
  // defined integer value. Full scale is symmetric: 1 gives 32767, -1 gives -32767, and 0.5 gives
  // 16383.5, which rounds away from zero to 16384.
  return static_cast<int16_t>(std::lround(std::clamp(std::isfinite(s) ? s : 0.0f, -1.0f, 1.0f) * kScale));
}

bool AudioClip::Fill(const std::vector<float>& interleaved) {
  // An early way out that saves the encoding; the check that decides between two competing fills
  // is the one Store makes under the mutex.
  if (ready()) {
    log::Error("AudioClip::Fill: clip \"{}\" already has its samples", name_);
    return false;
  }
  std::vector<int16_t> pcm(interleaved.size());
  size_t bad = 0;
  for (size_t i = 0; i < interleaved.size(); ++i) {
    bad += !std::isfinite(interleaved[i]);
    pcm[i] = Encode(interleaved[i]);
  }
  return Store(std::move(pcm), bad);
}

bool AudioClip::Fill(std::vector<int16_t> interleaved) {
  if (ready()) {
    log::Error("AudioClip::Fill: clip \"{}\" already has its samples", name_);
    return false;
  }
  return Store(std::move(interleaved), 0);
}

bool AudioClip::Store(std::vector<int16_t>&& interleaved, size_t bad) {
  if (interleaved.empty() || interleaved.size() % static_cast<size_t>(channels_) != 0) {
    log::Error("AudioClip::Create: clip \"{}\" has {} samples, not a whole number of {}-channel frames", name_,
               interleaved.size(), channels_);
    return false;
  }
  // The block is completed before the mutex is taken, so readers wait only for the pointer to
  // change hands.
  auto pcm = std::make_shared<Pcm>();
  pcm->samples = std::move(interleaved);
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
  // Stored last, with release: frames() reads frames_ without the mutex, and its acquire load of
  // ready_ makes the count written above visible.
  ready_.store(true, std::memory_order_release);
  return true;
}

void AudioClip::DrawOnDemand(std::function<void()> request) {
  std::lock_guard lock(mutex_);
  request_ = std::move(request);
  requested_ = false;
}

bool AudioClip::StillWanted() {
  std::lock_guard lock(mutex_);
  // Clearing the mark lets the next Hold ask again; left set, it would suppress that request and
  // the clip would stay silent.
  if (request_ && holders() == 0) {
    requested_ = false;
    return false;
  }
  return true;
}

bool AudioClip::FillWanted(std::vector<int16_t> interleaved) {
  {
    // This scope ends before Fill is called because Store locks the same mutex, which is not
    // recursive.
    std::lock_guard lock(mutex_);
    requested_ = false;
    if (request_ && holders() == 0) return false;  // let go of while it was drawn
  }
  return Fill(std::move(interleaved));
}

void AudioClip::Hold() {
  // The request is copied under the mutex but called after it is released, so a drawer that fills
  // the clip at once does not deadlock.
  std::function<void()> ask;
  {
    std::lock_guard lock(mutex_);
    holders_.fetch_add(1, std::memory_order_relaxed);
    if (request_ && !pcm_ && !requested_) {
      requested_ = true;
      ask = request_;
    }
  }
  if (ask) ask();
}

void AudioClip::LetGo() {
  // Declared before the lock so that it is destroyed after the unlock: if this was the last
  // reference, the samples are freed without holding up other threads.
  std::shared_ptr<const Pcm> gone;
  std::lock_guard lock(mutex_);
  // fetch_sub returns the count before the subtraction, so 1 means the last holder has gone. A
  // clip without a request keeps its samples, having no way to ask for them again.
  if (holders_.fetch_sub(1, std::memory_order_relaxed) != 1 || !request_) return;
  ready_.store(false, std::memory_order_release);
  gone = std::move(pcm_);
  frames_ = 0;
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
