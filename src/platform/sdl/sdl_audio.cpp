/*
 * Opens the default SDL device in the mixer's own rate and channel count, as 32-bit floats, and
 * lets SDL's audio thread call Mix for each buffer. The mixer must outlive the open device, since
 * the callback reaches it through a plain pointer.
 */
#include "platform/sdl/sdl_audio.h"

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"

namespace platform {

SdlAudio::~SdlAudio() { Close(); }

bool SdlAudio::Open(eng::AudioSystem& mixer) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    eng::log::Warn("Audio: no audio subsystem ({}); the game runs silent", SDL_GetError());
    return false;
  }
  mixer_ = &mixer;
  SDL_AudioSpec want{}, have{};
  want.freq = mixer.sampleRate();
  want.format = AUDIO_F32SYS;
  want.channels = static_cast<Uint8>(mixer.channels());
  want.samples = 512;
  want.callback = &SdlAudio::Callback;
  want.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    eng::log::Warn("Audio: cannot open a device ({}); the game runs silent", SDL_GetError());
    return false;
  }
  channels_ = have.channels;
  // SDL opens devices paused, so the callback runs only from here, after mixer_ and channels_ are
  // set.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudio::Close() {
  if (device_) SDL_CloseAudioDevice(device_);
  device_ = 0;
}

void SdlAudio::Pause(bool paused) {
  if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void SdlAudio::Callback(void* user, Uint8* stream, int len) {
  auto* self = static_cast<SdlAudio*>(user);
  // Bytes to frames: 4096 bytes / 4 per float / 2 channels = 512 frames.
  int frames = len / int(sizeof(float)) / self->channels_;
  self->mixer_->Mix(reinterpret_cast<float*>(stream), frames);
}

}  // namespace platform
