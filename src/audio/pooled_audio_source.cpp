/*
 * Wraps one engine audio source for use in a pool. Init has to come first, because the play
 * methods return without effect while there is no source. A one-shot marks the object busy and
 * schedules OnDonePlaying, which stops the source, clears its clip and frees it. Loops share the
 * same busy flag.
 */
#include "audio/pooled_audio_source.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"

namespace audio {

namespace {
// The source stays busy a little past its clip so a sound is not cut at its tail.
constexpr float kEndMargin = 0.5f;
}  // namespace

void PooledAudioSource::Init() {
  if (audioSource) return;
  auto* src = gameObject()->AddComponent<eng::AudioSource>();
  src->playOnAwake = false;
  audioSource = src;
}

// A 2 second clip is ended after 2.5 seconds.
void PooledAudioSource::ScheduleEnd(const eng::AudioClip& clip) {
  // Every play schedules its own end; an earlier end still pending stops whatever
  // plays then, which is how a taken-over source is cut.
  Invoke("OnDonePlaying", clip.length() + kEndMargin, [this] { OnDonePlaying(); });
}

void PooledAudioSource::Play(const std::shared_ptr<eng::AudioClip>& audioClipToPlay, float volume) {
  eng::AudioSource* src = audioSource.get();
  if (!src || !audioClipToPlay) return;
  isAvailable = false;
  // The source may have been taken over from a loop, which would otherwise repeat this clip.
  src->loop = false;
  src->volume = volume;
  src->SetClip(audioClipToPlay);
  src->SetTime(0);
  src->pitch = 1;
  src->Play();
  ScheduleEnd(*audioClipToPlay);
}

void PooledAudioSource::PlayOnly(const std::shared_ptr<eng::AudioClip>& audioClipToPlay) {
  eng::AudioSource* src = audioSource.get();
  if (!src || !audioClipToPlay) return;
  isAvailable = false;
  src->loop = false;
  src->SetClip(audioClipToPlay);
  src->Play();
  ScheduleEnd(*audioClipToPlay);
}

void PooledAudioSource::Loop(const std::shared_ptr<eng::AudioClip>& audioClipToPlay, float volume) {
  eng::AudioSource* src = audioSource.get();
  if (!src || !audioClipToPlay) return;
  isAvailable = false;
  // No end is scheduled here, so the loop holds the source until Stop() or an earlier pending end
  // frees it.
  src->loop = true;
  src->pitch = 1;
  src->volume = volume;
  src->SetClip(audioClipToPlay);
  src->SetTime(0);
  src->Play();
}

void PooledAudioSource::OnDonePlaying() {
  isAvailable = true;
  if (eng::AudioSource* src = audioSource.get()) {
    src->Stop();
    src->SetClip(nullptr);
    src->loop = false;
    src->pitch = 1;
  }
}

void PooledAudioSource::Stop() {
  isAvailable = true;
  if (eng::AudioSource* src = audioSource.get()) {
    // With the flag cleared IsLooping() turns false, so the manager's TurnOn does not resume this
    // source.
    src->loop = false;
    src->Stop();
  }
}

void PooledAudioSource::Pause(bool shouldPause) {
  eng::AudioSource* src = audioSource.get();
  if (!src) return;
  if (shouldPause)
    src->Pause();
  else
    src->UnPause();
}

bool PooledAudioSource::IsLooping() const {
  const eng::AudioSource* src = audioSource.get();
  return src && src->clip() && src->loop;
}

}  // namespace audio
