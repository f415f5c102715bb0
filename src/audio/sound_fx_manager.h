#pragma once
// Plays the game's short sounds through a fixed pool of sources, and keeps the
// sound switch and volume in the preference store. One instance survives screen
// loads; a copy arriving with a later screen destroys itself.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class AudioClip;
class AudioSource;
}  // namespace eng

namespace audio {

class PooledAudioSource;

class SoundFxManager : public eng::Component {
 public:
  // Back to the values of a fresh start (each new engine).
  static void ResetClassState();
  using Clip = std::shared_ptr<eng::AudioClip>;
  static constexpr int kPoolSize = 32;

  static eng::Ref<SoundFxManager> mInstance;
  static SoundFxManager* GetInstance();

  std::vector<eng::Ref<PooledAudioSource>> audioSources;  // created at start when the scene sets none
  int currentAudioSourceIndex = 0;
  bool mIsOn = true;
  float globalVolume = 1;
  eng::Ref<eng::AudioSource> musicAudioSource;  // the source on the manager's own object, if any

  // Clip slots (set in the scene; empty ones are filled from the registered clips).
  Clip cardClickedSound;
  Clip cantMoveCardSound;
  std::vector<Clip> cardMatchedInSpareDeckSound;
  Clip extraCardClickedSound;
  Clip joystickNavSound;
  Clip buttonClickSound;
  Clip startLevelSound;
  Clip newRowSound;
  Clip scoreSound;
  Clip worldUnlockSound;
  Clip levelClearSound;
  Clip newHighScoreSound;

  void Awake() override;
  void Start() override;
  void Update() override;

  void Play(const Clip& audioClipToPlay);
  void Play(const Clip& audioClipToPlay, float volume);
  // A volume of -1 means the global volume.
  void Play(const Clip& clip, float volume, float pitch);
  void PlayRandomPitch(const Clip& clip, bool shouldRandomizePitch, float volume = -1);
  // A caller's own source.
  void Play(eng::AudioSource* audioSourceToPlay);
  void Play(eng::AudioSource* audioSourceToPlay, float volume);
  void Loop(eng::AudioSource* audioSource, float volume);
  PooledAudioSource* Loop(const Clip& audioClipToPlay);
  PooledAudioSource* Loop(const Clip& audioClipToPlay, float volume);
  void PlayClickSound();

  void TurnOn(bool shouldTurnOn);
  bool IsOn() const { return mIsOn; }
  void SetGlobalVolume(float volume);
  void OnSoundVolumeChanged(float percent);

  void StopAllSounds();
  void FadeOut(const Clip& audioClip);
  bool IsPlaying(const Clip& audioClip) const;
  PooledAudioSource* GetAudioSourcePlaying(const Clip& audioClip) const;
  void PlayMusic();
  void StopMusic();

  PooledAudioSource* GetFreeAudioSource();
  // Fills every empty clip slot from the clips registered under the slot names.
  void UseRegisteredClips();
  std::string DumpState() const override;

 private:
  struct Fade {
    eng::Ref<PooledAudioSource> source;
    Clip clip;
  };
  PooledAudioSource* SourceAt(int index) const;
  std::vector<Fade> fades_;
};

}  // namespace audio
