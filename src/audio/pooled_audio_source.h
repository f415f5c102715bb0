#pragma once
// One source of the sound manager's pool: plays a clip once (with its end
// scheduled on the game clock) or loops it, and says whether it is free.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class AudioClip;
class AudioSource;
}  // namespace eng

namespace audio {

class PooledAudioSource : public eng::Component {
 public:
  eng::Ref<eng::AudioSource> audioSource;  // added by Init()
  bool isAvailable = true;                 // not playing a one-shot or a loop

  // Adds the engine source, which must not start by itself.
  void Init();
  void Play(const std::shared_ptr<eng::AudioClip>& audioClipToPlay, float volume = 1.0f);
  // Plays with the pitch and volume already set on the source.
  void PlayOnly(const std::shared_ptr<eng::AudioClip>& audioClipToPlay);
  void Loop(const std::shared_ptr<eng::AudioClip>& audioClipToPlay, float volume);
  void OnDonePlaying();
  void Stop();
  void Pause(bool shouldPause);
  bool IsLooping() const;

 private:
  void ScheduleEnd(const eng::AudioClip& clip);
};

}  // namespace audio
