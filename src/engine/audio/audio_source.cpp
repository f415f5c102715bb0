/*
 * Tracks what one source wants played and leaves the sound itself to a voice borrowed from the
 * audio system. Play acquires a voice and restarts it, which yields a serial number for that run;
 * the mixer's reports count only when they carry the same serial. Stop, or the end of a one-shot,
 * gives the voice back. Volume, pitch, loop, mute and pause take effect when the system next
 * publishes its snapshot, not at the moment they are set.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace eng {

AudioSource::~AudioSource() {
  // An audio system destroyed earlier has already set system_ to null here, so nothing is released
  // into it.
  if (system_ && voice_ >= 0) system_->Release(voice_);
  if (clip_) clip_->LetGo();
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  Stop();
  // The new clip first: a clip drawn on demand that is taken again keeps its samples.
  if (clip) clip->Hold();
  if (clip_) clip_->LetGo();
  clip_ = std::move(clip);
}

void AudioSource::Play() {
  if (!clip_) {
    log::Debug("AudioSource::Play: \"{}\" has no clip", gameObject() ? name() : std::string("?"));
    return;
  }
  if (!isActiveAndEnabled()) {
    log::Debug("AudioSource::Play: \"{}\" is not active; nothing plays", name());
    return;
  }
  if (!system_) system_ = &engine().audio();
  // A source that still has its voice reuses it, so playing again restarts the sound without
  // taking a second slot.
  if (voice_ < 0) {
    voice_ = system_->Acquire(this);
    if (voice_ < 0) return;
  }
  // A clip without samples has length 0, so a start position set earlier becomes 0 here.
  runStart_ = std::clamp(nextStart_, 0.0, static_cast<double>(clip_->length()));
  nextStart_ = 0;
  serial_ = system_->Restart(voice_, runStart_);
  playing_ = true;
  paused_ = false;
}

void AudioSource::Stop() {
  if (system_ && voice_ >= 0) system_->Release(voice_);
  voice_ = -1;
  playing_ = false;
  paused_ = false;
  nextStart_ = 0;
}

void AudioSource::Pause() {
  if (playing_) paused_ = true;
}

void AudioSource::UnPause() {
  if (playing_) paused_ = false;
}

bool AudioSource::Ended() const {
  if (!system_ || voice_ < 0) return false;
  const AudioSystem::Report r = system_->ReadReport(voice_);
  // Just after a restart the report may still describe the previous run; without the serial check
  // its end would be taken for this one's.
  return r.serial == serial_ && r.ended;
}

bool AudioSource::isPlaying() const { return playing_ && !paused_ && !Ended(); }

float AudioSource::time() const {
  if (!clip_) return 0;
  if (!playing_) return static_cast<float>(nextStart_);
  if (system_ && voice_ >= 0) {
    const AudioSystem::Report r = system_->ReadReport(voice_);
    // The reported frame counts in the clip's own rate: frame 22050 of a 44100 Hz clip is 0.5
    // seconds. With no report for this run yet, the starting position is given instead.
    if (r.serial == serial_) return r.ended ? 0.0f : static_cast<float>(static_cast<double>(r.frame) / clip_->frequency());
  }
  return static_cast<float>(runStart_);
}

void AudioSource::SetTime(float seconds) {
  if (!std::isfinite(seconds)) {
    log::Warn("AudioSource::SetTime: {} is not a position; ignored", seconds);
    return;
  }
  const double t = std::clamp(static_cast<double>(seconds), 0.0, clip_ ? static_cast<double>(clip_->length()) : 0.0);
  if (playing_ && system_ && voice_ >= 0) {
    runStart_ = t;
    serial_ = system_->Restart(voice_, t);
  } else {
    nextStart_ = t;
  }
}

void AudioSource::ReachedEnd() {
  if (system_ && voice_ >= 0) system_->Release(voice_);
  voice_ = -1;
  playing_ = false;
  paused_ = false;
  nextStart_ = 0;
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

std::string AudioSource::DumpState() const {
  if (!clip_) return {};
  nlohmann::json j = {{"clip", clip_->name()}, {"playing", isPlaying()}, {"paused", isPaused()},
                      {"loop", loop},          {"volume", volume},       {"time", time()}};
  return j.dump();
}

}  // namespace eng
