#pragma once
// The SDL audio device: it only pulls mixed samples from the engine's mixer.
#include <SDL.h>

namespace eng {
class AudioSystem;
}

namespace platform {

class SdlAudio {
 public:
  ~SdlAudio();
  // False (and a log line) when no device can be opened; the game runs silent.
  bool Open(eng::AudioSystem& mixer);
  void Close();
  void Pause(bool paused);

 private:
  static void Callback(void* user, Uint8* stream, int len);
  SDL_AudioDeviceID device_ = 0;
  eng::AudioSystem* mixer_ = nullptr;
  int channels_ = 2;
};

}  // namespace platform
