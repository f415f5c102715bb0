#pragma once
// The mixing kernel: one voice's contribution to a stereo output buffer. Pure code
// on plain data, so the audio thread, the headless writer and the tests share it.
#include <cstdint>

#include "engine/audio/audio_clip.h"

namespace eng {

namespace mixer {

// What the game wants a voice to do, as of its last published frame.
struct VoiceControl {
  // The samples to play (none: the voice is silent). The audio system keeps them
  // alive until the mixer has moved past every snapshot that named them.
  const AudioClip::Pcm* clip = nullptr;
  uint32_t serial = 0;              // changes whenever the game (re)starts or seeks the voice
  double startFrame = 0;            // where playback begins for this serial, in clip frames
  float gain = 1;                   // volume (0 when muted)
  float pitch = 1;                  // playback speed
  bool loop = false;
  bool paused = false;
};

// What the mixer remembers about a voice between buffers.
struct VoiceState {
  const AudioClip::Pcm* clip = nullptr;
  uint32_t serial = 0;
  double pos = 0;   // clip frames
  double step = 0;  // clip frames per output frame, as last rendered
  bool loop = false;
  float gain = 0;  // gain applied at the end of the last buffer
  bool ended = false;
  bool paused = false;
  // A voice cut off mid-sound fades out over a few milliseconds instead of clicking.
  const AudioClip::Pcm* tailClip = nullptr;
  double tailPos = 0;
  double tailStep = 0;
  float tailGain = 0;
  bool tailLoop = false;
  int tailLeft = 0;
};

inline constexpr int kTailFrames = 96;  // 2 ms at 48 kHz

// Adds `frames` frames of the voice into `out` (stereo, interleaved) scaled by
// `master`, advancing its position; with a null `out` only the position advances.
// A change of gain since the last buffer is ramped across this buffer.
void RenderVoice(const VoiceControl& control, VoiceState& state, float master, int outputRate, float* out,
                 int frames);

}  // namespace mixer
}  // namespace eng
