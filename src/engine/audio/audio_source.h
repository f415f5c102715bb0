#pragma once
// A component that plays one clip at a time through a voice of the engine's
// audio system: volume, pitch, loop, mute, play/pause/stop and position.
#include <memory>
#include <string>

#include "engine/core/component.h"

namespace eng {

class AudioClip;
class AudioSystem;

class AudioSource : public Component {
 public:
  ~AudioSource() override;

  float volume = 1;  // 0 to 1
  float pitch = 1;   // playback speed (0 to 4); 2 plays an octave up in half the time
  bool loop = false;
  bool mute = false;
  // Starts the clip whenever the component becomes active.
  bool playOnAwake = false;

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // A different clip stops what is playing.
  void SetClip(std::shared_ptr<AudioClip> clip);

  // From the start, or from where SetTime put it; a playing source starts over.
  // A source that is not active and enabled does not play.
  void Play();
  // Silences and rewinds.
  void Stop();
  // Holds the position; UnPause goes on from there. Both do nothing when stopped.
  void Pause();
  void UnPause();

  // Started, not paused, and not run off the end of a clip that does not loop.
  bool isPlaying() const;
  bool isPaused() const { return playing_ && paused_; }
  // Position in seconds of the clip.
  float time() const;
  void SetTime(float seconds);

  void OnEnable() override;
  void OnDisable() override;
  // Clip, playing, paused, loop, volume and time, for sources that hold a clip.
  std::string DumpState() const override;

 private:
  friend class AudioSystem;
  // The mixer ran off the end of the clip (called by AudioSystem::Update).
  void ReachedEnd();
  bool Ended() const;

  std::shared_ptr<AudioClip> clip_;
  AudioSystem* system_ = nullptr;
  int voice_ = -1;
  uint32_t serial_ = 0;
  bool playing_ = false;
  bool paused_ = false;
  double runStart_ = 0;   // where the current play began (seconds)
  double nextStart_ = 0;  // where the next Play begins, as SetTime left it
};

}  // namespace eng
