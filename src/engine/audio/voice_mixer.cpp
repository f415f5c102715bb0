#include "engine/audio/voice_mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"

namespace eng::mixer {
namespace {

// Mixes up to `frames` frames with linear interpolation between samples and a gain
// going linearly from g0 to g1. Returns the frames rendered: fewer than asked when a
// non-looping clip runs out.
template <int C>
int RenderSpan(const AudioClip::Pcm& clip, double& pos, double step, bool loop, float g0, float g1, float* out,
               int frames) {
  const int16_t* d = clip.samples.data();
  const int64_t n = clip.frames;
  constexpr auto S = AudioClip::Decode;
  const double len = static_cast<double>(n);
  const float dg = frames > 0 ? (g1 - g0) / static_cast<float>(frames) : 0.0f;
  float g = g0;
  // A one-shot that ended exactly at the end of the last buffer has nothing left;
  // a loop may arrive here at its very end. Never read past the last frame.
  if (n <= 0) return 0;
  if (pos >= len || pos < 0) {
    if (!loop) return 0;
    pos = std::fmod(std::max(pos, 0.0), len);
  }
  for (int i = 0; i < frames; ++i) {
    const int64_t i0 = static_cast<int64_t>(pos);
    const float f = static_cast<float>(pos - static_cast<double>(i0));
    int64_t i1 = i0 + 1;
    const bool past = i1 >= n;
    if (past) i1 = 0;
    // Past the last frame a one-shot fades towards silence, a loop towards its start.
    const float w1 = past && !loop ? 0.0f : f;
    if constexpr (C == 1) {
      const float s = S(d[i0]) * (1 - f) + S(d[i1]) * w1;
      out[2 * i] += g * s;
      out[2 * i + 1] += g * s;
    } else {
      const float l = S(d[2 * i0]) * (1 - f) + S(d[2 * i1]) * w1;
      const float r = S(d[2 * i0 + 1]) * (1 - f) + S(d[2 * i1 + 1]) * w1;
      out[2 * i] += g * l;
      out[2 * i + 1] += g * r;
    }
    g += dg;
    pos += step;
    if (pos >= len) {
      if (!loop) return i + 1;
      pos = std::fmod(pos, len);
    }
  }
  return frames;
}

int Render(const AudioClip::Pcm& clip, double& pos, double step, bool loop, float g0, float g1, float* out,
           int frames) {
  if (!out) {
    // Advance only: no samples, same arithmetic on the position.
    const double len = static_cast<double>(clip.frames);
    const double end = pos + step * frames;
    if (end < len) {
      pos = end;
      return frames;
    }
    if (!loop) {
      const int done = step > 0 ? static_cast<int>(std::ceil((len - pos) / step)) : frames;
      pos = len;
      return std::min(done, frames);
    }
    pos = std::fmod(end, len);
    return frames;
  }
  return clip.channels == 1 ? RenderSpan<1>(clip, pos, step, loop, g0, g1, out, frames)
                              : RenderSpan<2>(clip, pos, step, loop, g0, g1, out, frames);
}

void StartTail(VoiceState& s) {
  if (!s.clip || s.ended || s.paused || s.gain <= 0 || s.step <= 0) return;
  s.tailClip = s.clip;
  s.tailPos = s.pos;
  s.tailStep = s.step;
  s.tailGain = s.gain;
  s.tailLoop = s.loop;
  s.tailLeft = kTailFrames;
}

void RenderTail(VoiceState& s, float* out, int frames) {
  if (s.tailLeft <= 0 || !s.tailClip) return;
  if (!out) {
    s.tailLeft = 0;
    return;
  }
  const int n = std::min(frames, s.tailLeft);
  const float g0 = s.tailGain * static_cast<float>(s.tailLeft) / kTailFrames;
  const float g1 = s.tailGain * static_cast<float>(s.tailLeft - n) / kTailFrames;
  const int done = Render(*s.tailClip, s.tailPos, s.tailStep, s.tailLoop, g0, g1, out, n);
  s.tailLeft = done < n ? 0 : s.tailLeft - n;
}

}  // namespace

void RenderVoice(const VoiceControl& c, VoiceState& s, float master, int outputRate, float* out, int frames) {
  if (frames <= 0) return;
  const float target = std::clamp(c.gain, 0.0f, 1.0f) * master;
  const float pitch = std::isfinite(c.pitch) ? std::clamp(c.pitch, 0.0f, 4.0f) : 1.0f;

  if (!c.clip) {
    // Stopped, or a clip still being drawn (silent until it is there, then it
    // starts as if just played): let what was sounding fade out.
    StartTail(s);
    s.clip = nullptr;
    s.ended = true;
    RenderTail(s, out, frames);
    return;
  }
  if (c.serial != s.serial || c.clip != s.clip) {
    StartTail(s);
    s.clip = c.clip;
    s.serial = c.serial;
    s.pos = std::clamp(c.startFrame, 0.0, static_cast<double>(c.clip->frames));
    s.ended = s.pos >= static_cast<double>(c.clip->frames) && !c.loop;
    if (c.loop && s.pos >= static_cast<double>(c.clip->frames)) s.pos = 0;
    s.gain = target;  // a fresh start plays at its volume at once
    s.paused = c.paused;
  }
  if (c.paused != s.paused) {
    // Pausing fades out like a stop; resuming ramps in over the buffer.
    if (c.paused) StartTail(s);
    else s.gain = 0;
    s.paused = c.paused;
  }
  RenderTail(s, out, frames);
  if (s.ended || s.paused) return;
  s.step = static_cast<double>(pitch) * c.clip->rate / outputRate;
  s.loop = c.loop;
  const int done = Render(*c.clip, s.pos, s.step, c.loop, s.gain, target, out, frames);
  s.gain = target;
  if (done < frames || (!c.loop && s.pos >= static_cast<double>(c.clip->frames))) s.ended = true;
}

}  // namespace eng::mixer
