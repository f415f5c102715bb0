/*
 * Builds sounds by adding samples into a canvas's float buffer. Tones go through two stages:
 * RenderTone draws one in mono at unit amplitude, then MixIn applies gain, pan and position, which
 * lets ToneCache reuse one drawing for many notes. Noise is generated and added in a single pass.
 * Positions outside the buffer wrap in a loop and are dropped in a one-shot. Sums are not clipped,
 * so Echo belongs after the last added sound and NormalizePeak after Echo, or the final peak will
 * not be the requested one.
 */
#include "content/sounds/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "content/sounds/tone_voice.h"
#include "engine/audio/audio_clip.h"

namespace content::sounds {
namespace {

// Walks the frames a sound covers: wraps round a loop, stops at a one-shot's end.
class Cursor {
 public:
  Cursor(const Canvas& c, int64_t start) : frames_(c.frames()), loops_(c.loops()), at_(c.loops() ? c.Index(start) : start) {}
  // The buffer frame for this step, -1 before a one-shot's start.
  int64_t Here() const { return at_ < 0 ? -1 : at_; }
  bool Done() const { return !loops_ && at_ >= frames_; }
  void Next() {
    if (++at_ == frames_ && loops_) at_ = 0;
  }

 private:
  int64_t frames_;
  bool loops_;
  int64_t at_;
};

}  // namespace

float Midi(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

std::pair<float, float> PanGains(int channels, float amp, float pan) {
  // Maps -1 .. 1 to 0 .. pi/2. The factor sqrt 2 makes a centred sound come out at `amp` on both
  // sides, while hard left gives about 1.41 * amp and 0; the summed squares stay at 2 * amp^2
  // throughout.
  const float panAngle = (std::clamp(pan, -1.0f, 1.0f) + 1) * std::numbers::pi_v<float> / 4;
  const float gl = amp * (channels == 2 ? std::cos(panAngle) * std::numbers::sqrt2_v<float> : 1.0f);
  const float gr = amp * (channels == 2 ? std::sin(panAngle) * std::numbers::sqrt2_v<float> : 1.0f);
  return {gl, gr};
}

Canvas::Canvas(double seconds, int channels, bool loops)
    : frames_(std::max<int64_t>(1, std::llround(seconds * kRate))),
      channels_(channels),
      loops_(loops),
      samples_(static_cast<size_t>(frames_ * channels), 0.0f) {}

int64_t Canvas::Index(int64_t frame) const {
  if (loops_) {
    // The remainder keeps the sign of the dividend, so in a loop of 100 frames -1 stays -1 here
    // and becomes 99 below. The constructor's minimum of one frame keeps the divisor from being
    // zero.
    const int64_t m = frame % frames_;
    return m < 0 ? m + frames_ : m;
  }
  return frame >= 0 && frame < frames_ ? frame : -1;
}

float Canvas::Peak() const {
  float p = 0;
  for (float s : samples_) p = std::max(p, std::fabs(s));
  return p;
}

void Canvas::Scale(float gain) {
  for (float& s : samples_) s *= gain;
}

void Canvas::NormalizePeak(float peak) {
  const float p = Peak();
  if (p > 0) Scale(peak / p);
}

EchoLine::EchoLine(int64_t delayFrames, int channels, const float* first)
    : channels_(channels), line_(first, first + delayFrames * channels) {}

void Canvas::Echo(double delaySeconds, float feedback, float wet) {
  const int64_t d = std::max<int64_t>(1, std::llround(delaySeconds * kRate));
  if (d >= frames_) return;
  const int ch = channels_;
  // A loop takes a first lap that only fills the line, so the echoes of its end
  // land on its start, as they will when it repeats; the second lap writes. The
  // first lap starts with the line holding the dry end of the loop, its echo not
  // yet made.
  if (loops_) {
    EchoLine line(d, ch, samples_.data() + (frames_ - d) * ch);
    for (int64_t i = 0; i < frames_; ++i) line.Step(samples_.data() + i * ch, feedback, wet, false);
    for (int64_t i = 0; i < frames_; ++i) line.Step(samples_.data() + i * ch, feedback, wet, true);
  } else {
    // The line already holds frames 0 to d - 1, so stepping begins at d, whose echo comes from
    // frame 0.
    EchoLine line(d, ch, samples_.data());
    for (int64_t i = d; i < frames_; ++i) line.Step(samples_.data() + i * ch, feedback, wet, true);
  }
}

std::shared_ptr<eng::AudioClip> Canvas::ToClip(const std::string& name) && {
  auto clip = eng::AudioClip::Create(name, samples_, channels_, kRate);
  samples_ = {};
  return clip;
}

namespace {

std::vector<float> RenderTone(const Timbre& timbre, double length, float freq, float freqEnd) {
  ToneVoice voice(timbre, length, freq, freqEnd);
  const int64_t n = voice.frames();
  std::vector<float> out(static_cast<size_t>(n));
  float block[ToneVoice::kBlock];
  for (int64_t b = 0; b < n; b += ToneVoice::kBlock) {
    // The voice does not write frames past its end, so only the valid part of `block` is copied:
    // 100 frames arrive as 64 and then 36.
    voice.NextBlock(block);
    std::copy_n(block, std::min<int64_t>(ToneVoice::kBlock, n - b), out.begin() + b);
  }
  return out;
}

void MixIn(Canvas& c, const std::vector<float>& tone, double start, float amp, float pan) {
  const auto [gl, gr] = PanGains(c.channels(), amp, pan);
  float* out = c.samples().data();
  const int64_t frames = c.frames();
  const auto n = static_cast<int64_t>(tone.size());
  int64_t from = 0;  // next frame of the tone
  int64_t at = std::llround(start * kRate);
  if (c.loops()) {
    at = c.Index(at);
  } else if (at < 0) {
    from = -at;
    at = 0;
  }
  // Contiguous runs: up to the buffer's end, where a loop wraps and a one-shot stops.
  while (from < n) {
    // In a 100-frame loop, a 30-frame tone at 90 is added as 10 frames at the end and 20 at the
    // start. A tone longer than the loop keeps lapping over itself.
    const int64_t run = std::min(n - from, frames - at);
    if (run <= 0) break;
    const float* src = tone.data() + from;
    if (c.channels() == 1) {
      float* dst = out + at;
      for (int64_t i = 0; i < run; ++i) dst[i] += gl * src[i];
    } else {
      float* dst = out + 2 * at;
      for (int64_t i = 0; i < run; ++i) {
        dst[2 * i] += gl * src[i];
        dst[2 * i + 1] += gr * src[i];
      }
    }
    from += run;
    if (!c.loops()) break;
    at = 0;
  }
}

}  // namespace

void AddTone(Canvas& c, const Timbre& timbre, const Tone& tone) {
  MixIn(c, RenderTone(timbre, tone.length, tone.freq, tone.freqEnd), tone.start, tone.amp, tone.pan);
}

const std::vector<float>& ToneCache::Get(const Timbre& timbre, double length, float freq, float freqEnd) {
  // The key must hold everything RenderTone reads, or two different tones would share one drawing.
  // Start, amplitude and pan stay out because MixIn applies them.
  std::vector<double> key = {length, freq, freqEnd, timbre.env.attack, timbre.env.decay, timbre.env.sustain,
                             timbre.env.release};
  for (const Partial& p : timbre.partials) key.insert(key.end(), {p.ratio, p.amp, p.decay});
  auto it = tones_.find(key);
  if (it == tones_.end()) it = tones_.emplace(std::move(key), RenderTone(timbre, length, freq, freqEnd)).first;
  return it->second;
}

void AddTone(Canvas& c, ToneCache& cache, const Timbre& timbre, const Tone& tone) {
  MixIn(c, cache.Get(timbre, tone.length, tone.freq, tone.freqEnd), tone.start, tone.amp, tone.pan);
}

void AddNoise(Canvas& c, const Noise& noise) {
  EnvelopeWalk env(noise.env, noise.length);
  const int64_t n = env.frames();
  const int64_t start = std::llround(noise.start * kRate);
  // Xorshift never leaves zero, so a zero seed is replaced.
  uint32_t x = noise.seed ? noise.seed : 1;
  // A state-variable band-pass, its centre optionally gliding.
  float low = 0, band = 0;
  const float damp = 1.0f / std::max(0.3f, noise.q);
  const bool sweep = noise.centreEnd > 0 && noise.centreEnd != noise.centre;
  const double mul = sweep ? std::pow(static_cast<double>(noise.centreEnd) / noise.centre, 1.0 / n) : 1.0;
  double centre = noise.centre;
  auto coefficient = [](double hz) {
    // The cap at kRate / 6, 8000 Hz, holds the coefficient to 2 * sin(pi / 6) = 1, as this filter
    // form becomes unstable when it grows too large.
    return 2.0f * std::sin(std::numbers::pi_v<float> * static_cast<float>(std::min(hz, kRate / 6.0)) / kRate);
  };
  float f = coefficient(centre);
  float* out = c.samples().data();
  const int ch = c.channels();
  Cursor cur(c, start);
  for (int64_t i = 0; i < n; ++i) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    const float white = static_cast<float>(x) * (2.0f / 4294967296.0f) - 1.0f;
    const float high = white - low - damp * band;
    band += f * high;
    low += f * band;
    if (sweep && (i & 31) == 0) {
      // Computed from i rather than from the previous centre, so rounding errors do not build up;
      // doing it every 32 frames spares the other frames a pow and a sin.
      centre = noise.centre * std::pow(mul, static_cast<double>(i));
      f = coefficient(centre);
    }
    // The envelope keeps its decay between calls, so Next runs for each frame in order, including
    // those that fall before the buffer starts.
    const float v = noise.amp * env.Next(i) * band;
    if (cur.Done()) break;
    if (const int64_t at = cur.Here(); at >= 0)
      for (int k = 0; k < ch; ++k) out[at * ch + k] += v;
    cur.Next();
  }
}

}  // namespace content::sounds
