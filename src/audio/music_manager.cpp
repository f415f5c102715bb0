/*
 * Drives one audio source as the background music and keeps its switch and volume in the
 * preferences. The static flags mIsOn and mAudioHasBegin together decide what TurnOn does: a swap
 * sets the new clip, clears mAudioHasBegin and goes through TurnOn, which starts the tune if the
 * switch is on. FadeOutMusic just raises a flag; Update then lowers the volume step by step and
 * ends the tune through StopMusic.
 */
#include "audio/music_manager.h"

#include <nlohmann/json.hpp>

#include "audio/clip_names.h"
#include "audio/volume.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"

namespace audio {

eng::Ref<MusicManager> MusicManager::mInstance;
bool MusicManager::mIsOn = true;
bool MusicManager::mAudioHasBegin = false;

void MusicManager::ResetClassState() {
  mInstance.reset();
  mIsOn = true;
  mAudioHasBegin = false;
}

namespace {
const char kOnKey[] = "musicIsOn";
const char kVolumeKey[] = "musicVolume";
constexpr float kDefaultVolume = 0.45f;
// Volume lost per second of game time by FadeOutMusic: a very slow fade.
constexpr float kFadePerSecond = 0.001f;

}  // namespace

MusicManager* MusicManager::GetInstance() {
  return mInstance.get();
}

eng::AudioSource* MusicManager::Source() const { return gameObject()->GetComponent<eng::AudioSource>(); }

void MusicManager::Awake() {
  // Read before the duplicate check, so a copy that is about to go refreshes the shared switch as
  // well.
  mIsOn = eng::PlayerPrefs::GetString(kOnKey, "true") == "true";
  if (mInstance && mInstance.get() != this) {
    eng::log::Debug("MusicManager::Awake: an instance exists; this copy goes");
    eng::Engine::Get().Destroy(gameObject());
    return;
  }
  mInstance = this;
  globalVolume = audio_volume::Sanitize(eng::PlayerPrefs::GetFloat(kVolumeKey, kDefaultVolume), kDefaultVolume,
                                        "MusicManager::Awake (stored \"musicVolume\")");
  UseRegisteredClips();
  eng::Engine::Get().DontDestroyOnLoad(gameObject());
}

void MusicManager::Start() {
  if (mIsOn) TurnOn(true, true);
}

void MusicManager::UseRegisteredClips() { clip_names::FillArray(defaultMusicAudioClip, clip_names::kTitleMusic); }

void MusicManager::TurnOn(bool shouldTurnOn, bool shouldSaveToPref) {
  mIsOn = shouldTurnOn;
  if (shouldSaveToPref) eng::PlayerPrefs::SetString(kOnKey, mIsOn ? "true" : "false");
  if (!mIsOn) {
    StopMusic();
    return;
  }
  if (mAudioHasBegin) return;  // already playing: a repeated call does not restart it
  eng::AudioSource* src = Source();
  if (!src) return;
  mAudioHasBegin = true;
  if (src->clip()) {
    src->volume = globalVolume;
    src->Play();
  }
}

void MusicManager::StopMusic() {
  if (!mAudioHasBegin) return;
  mAudioHasBegin = false;
  if (eng::AudioSource* src = Source()) src->Stop();
}

void MusicManager::SwapMusic(const Clip& musicClip) {
  // A fade still running belonged to the old tune.
  fadingOut_ = false;
  if (eng::AudioSource* src = Source()) {
    src->SetClip(musicClip);
    // Without this, TurnOn would take the old tune for the current one and return before Play.
    mAudioHasBegin = false;
    src->loop = true;
    src->volume = globalVolume;
  } else {
    mAudioHasBegin = false;
  }
  // Passes the switch on unchanged and saves nothing; with music off the new clip waits for a
  // later TurnOn(true).
  TurnOn(mIsOn, false);
}

void MusicManager::SwapToDefaultMusic() {
  fadingOut_ = false;
  eng::AudioSource* src = Source();
  if (src) src->Stop();
  if (src && !defaultMusicAudioClip.empty()) {
    // The index is valid because the integer Range leaves out its upper bound: three tunes give 0,
    // 1 or 2.
    const int i = eng::Random::Range(0, static_cast<int>(defaultMusicAudioClip.size()));
    src->SetClip(defaultMusicAudioClip[static_cast<size_t>(i)]);
    src->loop = true;
    src->volume = globalVolume;
  }
  mAudioHasBegin = false;
  TurnOn(mIsOn, false);
}

MusicManager::Clip MusicManager::GetPlayingAudioClip() const {
  if (!mAudioHasBegin) return nullptr;
  eng::AudioSource* src = Source();
  return src ? src->clip() : nullptr;
}

void MusicManager::SetGlobalVolume(float volume) {
  eng::AudioSource* src = Source();
  // Without a source the field stays as it was, and that value is stored again.
  if (src) {
    globalVolume = audio_volume::Sanitize(volume, globalVolume, "MusicManager::SetGlobalVolume");
    src->volume = globalVolume;
  }
  eng::PlayerPrefs::SetFloat(kVolumeKey, globalVolume);
}

void MusicManager::RemoveMusic() {
  if (eng::AudioSource* src = Source()) src->SetClip(nullptr);
}

void MusicManager::FadeOutMusic() {
  if (Source()) fadingOut_ = true;
}

void MusicManager::Update() {
  if (!fadingOut_) return;
  eng::AudioSource* src = Source();
  if (!src) {
    fadingOut_ = false;
    return;
  }
  // From 0.45 the fade lasts 450 seconds of game time. The source's volume falls but globalVolume
  // stays, so the next swap starts at the set level.
  src->volume -= kFadePerSecond * eng::Time::deltaTime();
  if (src->volume > 0) return;
  fadingOut_ = false;
  StopMusic();
  src->SetClip(nullptr);
}

std::string MusicManager::DumpState() const {
  // Null when stopped or without a clip, which the dump shows as an empty name.
  const Clip playing = GetPlayingAudioClip();
  nlohmann::json j = {{"isOn", mIsOn}, {"audioHasBegin", mAudioHasBegin}, {"globalVolume", globalVolume},
                      {"playing", playing ? playing->name() : ""}};
  return j.dump();
}

}  // namespace audio
