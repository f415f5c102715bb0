/*
 * Plays sound effects through a fixed pool of sources held by one surviving manager. Awake loads
 * the preferences, builds the pool and fills empty clip slots, so it has to run before anything is
 * played. The clip-based Play and Loop calls ask GetFreeAudioSource for a source, which keeps a
 * rotating index so that older sounds are reused first. FadeOut lists sources in fades_, and
 * Update lowers their volume and frees them. The overloads taking an engine source bypass the
 * pool.
 */
#include "audio/sound_fx_manager.h"

#include <nlohmann/json.hpp>

#include "audio/clip_names.h"
#include "audio/pooled_audio_source.h"
#include "audio/volume.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"

namespace audio {

eng::Ref<SoundFxManager> SoundFxManager::mInstance;

void SoundFxManager::ResetClassState() {
  mInstance.reset();
}

namespace {
const char kOnKey[] = "soundIsOn";
const char kVolumeKey[] = "soundVolume";
// Volume lost per second of game time while a sound fades out.
constexpr float kFadePerSecond = 0.125f;

}  // namespace

SoundFxManager* SoundFxManager::GetInstance() {
  return mInstance.get();
}

void SoundFxManager::Awake() {
  mIsOn = eng::PlayerPrefs::GetString(kOnKey, "true") == "true";
  // Returning here leaves mInstance on the first manager and builds no second pool.
  if (mInstance && mInstance.get() != this) {
    eng::log::Debug("SoundFxManager::Awake: an instance exists; this copy goes");
    eng::Engine::Get().Destroy(gameObject());
    return;
  }
  mInstance = this;
  currentAudioSourceIndex = 0;
  if (audioSources.empty()) {
    eng::Engine& engine = eng::Engine::Get();
    for (int i = 0; i < kPoolSize; ++i) {
      eng::GameObject* o = engine.CreateObject("PooledAudioSource", gameObject());
      auto* pooled = o->AddComponent<PooledAudioSource>();
      // Init has to run before the source is used: without its engine source, the pooled play
      // methods return at once.
      pooled->Init();
      audioSources.emplace_back(pooled);
    }
  }
  globalVolume = audio_volume::Sanitize(eng::PlayerPrefs::GetFloat(kVolumeKey, 1.0f), 1.0f,
                                        "SoundFxManager::Awake (stored \"soundVolume\")");
  UseRegisteredClips();
  eng::Engine::Get().DontDestroyOnLoad(gameObject());
}

void SoundFxManager::Start() { musicAudioSource = gameObject()->GetComponent<eng::AudioSource>(); }

void SoundFxManager::UseRegisteredClips() {
  using namespace audio::clip_names;
  FillSlot(cardClickedSound, kCardClicked);
  FillSlot(cantMoveCardSound, kCantMoveCard);
  FillArray(cardMatchedInSpareDeckSound, kCardMatched);
  FillSlot(extraCardClickedSound, kExtraCardClicked);
  FillSlot(joystickNavSound, kJoystickNav);
  FillSlot(buttonClickSound, kButtonClick);
  FillSlot(startLevelSound, kStartLevel);
  FillSlot(newRowSound, kNewRow);
  FillSlot(scoreSound, kScore);
  FillSlot(worldUnlockSound, kWorldUnlock);
  FillSlot(levelClearSound, kLevelClear);
  FillSlot(newHighScoreSound, kNewHighScore);
}

PooledAudioSource* SoundFxManager::SourceAt(int index) const {
  if (index < 0 || index >= static_cast<int>(audioSources.size())) return nullptr;
  return audioSources[static_cast<size_t>(index)].get();
}

PooledAudioSource* SoundFxManager::GetFreeAudioSource() {
  const int n = static_cast<int>(audioSources.size());
  if (n == 0) {
    eng::log::Warn("SoundFxManager::GetFreeAudioSource: the pool is empty");
    return nullptr;
  }
  // The modulo steps below need an index inside the pool.
  if (currentAudioSourceIndex < 0 || currentAudioSourceIndex >= n) currentAudioSourceIndex = 0;
  auto available = [&](int i) {
    PooledAudioSource* p = SourceAt(i);
    return p && p->isAvailable;
  };
  auto looping = [&](int i) {
    PooledAudioSource* p = SourceAt(i);
    return p && p->IsLooping();
  };
  // One turn round the pool from where the last search stopped; with nothing free
  // the search ends where it began, so the oldest-started one-shot is cut.
  const int begin = currentAudioSourceIndex;
  // Stays at `begin` if nothing is free. With n = 4 and begin = 2 the order is 2, 3, 0, 1.
  int found = begin;
  for (int k = 0; k < n; ++k) {
    const int i = (begin + k) % n;
    if (available(i)) {
      found = i;
      break;
    }
  }
  // A loop is never cut while some source does not loop.
  int taken = found;
  // Freeing a source clears its loop flag, so this matters when nothing was free and the fallback
  // is a loop.
  if (looping(found)) {
    // Kept if the whole pool loops: then a loop has to give way, for example source 0 when found
    // is 3 and n is 4.
    taken = (found + 1) % n;
    for (int k = 1; k < n; ++k) {
      const int j = (found + k) % n;
      if (!looping(j)) {
        taken = j;
        break;
      }
    }
  }
  // The next search starts after this source, which makes the one taken longest ago the first
  // candidate.
  currentAudioSourceIndex = (taken + 1) % n;
  return SourceAt(taken);
}

void SoundFxManager::Play(const Clip& audioClipToPlay) { Play(audioClipToPlay, globalVolume); }

void SoundFxManager::Play(const Clip& audioClipToPlay, float volume) {
  // Checked before a source is taken, so a muted or empty request neither cuts a sound nor moves
  // the index.
  if (!mIsOn || !audioClipToPlay) return;
  if (PooledAudioSource* p = GetFreeAudioSource()) p->Play(audioClipToPlay, volume);
}

void SoundFxManager::Play(const Clip& clip, float volume, float pitch) {
  if (!mIsOn || !clip) return;
  PooledAudioSource* p = GetFreeAudioSource();
  if (!p || !p->audioSource) return;
  // PlayOnly leaves pitch and volume as set here, while PooledAudioSource::Play would put the
  // pitch back to 1.
  p->audioSource->pitch = pitch;
  // A negative volume stands for the global one.
  p->audioSource->volume = volume < 0 ? globalVolume : volume;
  p->PlayOnly(clip);
}

void SoundFxManager::PlayRandomPitch(const Clip& clip, bool shouldRandomizePitch, float volume) {
  // A draw of 0.25 gives 1.40; the random results lie between 0.9 and 1.65.
  const float pitch = shouldRandomizePitch ? 1.65f - eng::Random::Range(0.0f, 0.75f) : 1.0f;
  Play(clip, volume, pitch);
}

void SoundFxManager::Play(eng::AudioSource* audioSourceToPlay) { Play(audioSourceToPlay, globalVolume); }

void SoundFxManager::Play(eng::AudioSource* audioSourceToPlay, float volume) {
  if (!mIsOn || !audioSourceToPlay) return;
  audioSourceToPlay->volume = volume < 0 ? globalVolume : volume;
  audioSourceToPlay->Play();
}

void SoundFxManager::Loop(eng::AudioSource* audioSource, float volume) {
  if (!audioSource) return;
  audioSource->loop = true;
  audioSource->pitch = 1;
  audioSource->volume = volume;
  audioSource->Play();
}

PooledAudioSource* SoundFxManager::Loop(const Clip& audioClipToPlay) { return Loop(audioClipToPlay, globalVolume); }

PooledAudioSource* SoundFxManager::Loop(const Clip& audioClipToPlay, float volume) {
  if (!audioClipToPlay) return nullptr;
  PooledAudioSource* p = GetFreeAudioSource();
  if (!p) return nullptr;
  p->Loop(audioClipToPlay, volume);
  // With sound off the loop is started and paused at once, so TurnOn(true) can resume it and the
  // caller still gets its source.
  if (!mIsOn) p->Pause(true);
  return p;
}

void SoundFxManager::PlayClickSound() { Play(buttonClickSound); }

void SoundFxManager::TurnOn(bool shouldTurnOn) {
  mIsOn = shouldTurnOn;
  // Loops wait while sound is off; one-shots already playing run to their end.
  for (auto& r : audioSources)
    if (PooledAudioSource* p = r.get(); p && p->IsLooping()) p->Pause(!mIsOn);
  eng::PlayerPrefs::SetString(kOnKey, mIsOn ? "true" : "false");
}

void SoundFxManager::SetGlobalVolume(float volume) {
  // Pool sounds already playing keep their volume; the new value serves later plays.
  globalVolume = audio_volume::Sanitize(volume, globalVolume, "SoundFxManager::SetGlobalVolume");
  eng::PlayerPrefs::SetFloat(kVolumeKey, globalVolume);
}

void SoundFxManager::OnSoundVolumeChanged(float percent) {
  // 50 becomes 0.5. Unlike SetGlobalVolume, this does not write the preference.
  globalVolume = audio_volume::Sanitize(percent / 100.0f, globalVolume, "SoundFxManager::OnSoundVolumeChanged");
}

void SoundFxManager::StopAllSounds() {
  fades_.clear();
  for (auto& r : audioSources)
    if (PooledAudioSource* p = r.get()) p->Stop();
}

void SoundFxManager::FadeOut(const Clip& audioClip) {
  if (!audioClip) return;
  for (auto& r : audioSources) {
    PooledAudioSource* p = r.get();
    if (!p || !p->audioSource || p->audioSource->clip() != audioClip) continue;
    bool already = false;
    // A second entry for the same source would lower its volume twice per update.
    for (const Fade& f : fades_) already = already || f.source == p;
    if (!already) fades_.push_back({eng::Ref<PooledAudioSource>(p), audioClip});
  }
}

void SoundFxManager::Update() {
  if (fades_.empty()) return;
  // From volume 1 a fade lasts 8 seconds of game time; a 0.016 s step takes off 0.002.
  const float drop = kFadePerSecond * eng::Time::deltaTime();
  // Returning true drops the fade from the list, false keeps it for the next update.
  std::erase_if(fades_, [&](const Fade& f) {
    PooledAudioSource* p = f.source.get();
    eng::AudioSource* src = p ? p->audioSource.get() : nullptr;
    // A source taken over by another sound meanwhile is left alone.
    if (!src || src->clip() != f.clip || p->isAvailable) return true;
    src->volume -= drop;
    if (src->volume > 0) return false;
    // The volume is left at zero or below; the pooled play paths set it again before the next
    // sound.
    p->Stop();
    return true;
  });
}

bool SoundFxManager::IsPlaying(const Clip& audioClip) const { return GetAudioSourcePlaying(audioClip) != nullptr; }

PooledAudioSource* SoundFxManager::GetAudioSourcePlaying(const Clip& audioClip) const {
  if (!audioClip) return nullptr;
  for (auto& r : audioSources) {
    PooledAudioSource* p = r.get();
    // Stop() leaves the clip on the source, so the clip alone does not prove it is playing. A
    // paused loop still counts, since it is not available.
    if (p && !p->isAvailable && p->audioSource && p->audioSource->clip() == audioClip) return p;
  }
  return nullptr;
}

void SoundFxManager::PlayMusic() {
  eng::AudioSource* src = musicAudioSource.get();
  if (!src || src->isPlaying()) return;
  src->volume = globalVolume;
  src->Play();
}

void SoundFxManager::StopMusic() {
  eng::AudioSource* src = musicAudioSource.get();
  if (src && src->isPlaying()) src->Stop();
}

std::string SoundFxManager::DumpState() const {
  nlohmann::json busy = nlohmann::json::array();
  // One name per busy source: a clip played twice at once appears twice.
  for (auto& r : audioSources) {
    const PooledAudioSource* p = r.get();
    if (p && !p->isAvailable && p->audioSource && p->audioSource->clip())
      busy.push_back(p->audioSource->clip()->name());
  }
  nlohmann::json j = {{"isOn", mIsOn},
                      {"globalVolume", globalVolume},
                      {"currentAudioSourceIndex", currentAudioSourceIndex},
                      {"busy", busy}};
  return j.dump();
}

}  // namespace audio
