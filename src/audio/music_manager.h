#pragma once
// Plays the background music through the audio source on its own object, keeps
// the music switch and volume in the preference store, and swaps tunes for the
// screens. One instance survives screen loads; a later copy destroys itself.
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

class MusicManager : public eng::Component {
 public:
  // Back to the values of a fresh start (each new engine).
  static void ResetClassState();
  using Clip = std::shared_ptr<eng::AudioClip>;

  static eng::Ref<MusicManager> mInstance;
  static bool mIsOn;
  static bool mAudioHasBegin;  // the current tune was started and not stopped since
  static MusicManager* GetInstance();

  std::vector<Clip> defaultMusicAudioClip;  // the title tunes; one is picked at random
  float globalVolume = 1;

  void Awake() override;
  void Start() override;
  void Update() override;

  void TurnOn(bool shouldTurnOn, bool shouldSaveToPref);
  void StopMusic();
  void SwapMusic(const Clip& musicClip);
  void SwapToDefaultMusic();
  Clip GetPlayingAudioClip() const;
  void SetGlobalVolume(float volume);
  void RemoveMusic();
  void FadeOutMusic();
  bool IsPlaying() const { return mAudioHasBegin; }
  bool IsOn() const { return mIsOn; }

  // Fills an empty title-tune list from the registered title tunes.
  void UseRegisteredClips();
  std::string DumpState() const override;

 private:
  eng::AudioSource* Source() const;
  bool fadingOut_ = false;
};

}  // namespace audio
