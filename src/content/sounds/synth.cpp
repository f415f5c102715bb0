#include "content/sounds/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/audio/audio_clip.h"

namespace content::sounds {
namespace {

// Tones are rendered in blocks of this many frames.
constexpr int kBlock = 64;

// A sine oscillator as eight rotating phasors, one per lane, each a frame apart,
// all turned by eight frames' worth per step: cheap, and the block loop below
// compiles to vector code. Lanes are renormalised each block so rounding cannot
// make the tone swell or fade.
constexpr int kLanes = 8;

struct Phasor {
  double phase = 0;  // radians at the block's first frame (kept for glides)
  double omega = 0;  // radians per frame
  float re[kLanes] = {};
  float im[kLanes] = {};
  float wr = 1, wi = 0;  // turn by kLanes frames

  void Seed() {
    for (int l = 0; l < kLanes; ++l) {
      re[l] = static_cast<float>(std::cos(phase + l * omega));
      im[l] = static_cast<float>(std::sin(phase + l * omega));
    }
    wr = static_cast<float>(std::cos(kLanes * omega));
    wi = static_cast<float>(std::sin(kLanes * omega));
  }
  void Renormalize() {
    for (int l = 0; l < kLanes; ++l) {
      const float g = 1.0f / std::sqrt(re[l] * re[l] + im[l] * im[l]);
      re[l] *= g;
      im[l] *= g;
    }
  }
};

// acc[i] += (a0 + da * i) * sin(frame i) over one block, advancing the phasor.
// Written with the compiler's vector types so it stays vector code at any -O level.
typedef float Vec4 __attribute__((vector_size(16)));

void AddPartialBlock(float* __restrict acc, Phasor& p, float a0, float da) {
  Vec4 re0, re1, im0, im1;
  __builtin_memcpy(&re0, p.re, 16);
  __builtin_memcpy(&re1, p.re + 4, 16);
  __builtin_memcpy(&im0, p.im, 16);
  __builtin_memcpy(&im1, p.im + 4, 16);
  const Vec4 wr = {p.wr, p.wr, p.wr, p.wr};
  const Vec4 wi = {p.wi, p.wi, p.wi, p.wi};
  Vec4 g0 = {a0, a0 + da, a0 + 2 * da, a0 + 3 * da};
  Vec4 g1 = g0 + 4 * da;
  const float step = 8 * da;
  for (int i = 0; i < kBlock; i += kLanes) {
    Vec4 a, b;
    __builtin_memcpy(&a, acc + i, 16);
    __builtin_memcpy(&b, acc + i + 4, 16);
    a += g0 * im0;
    b += g1 * im1;
    __builtin_memcpy(acc + i, &a, 16);
    __builtin_memcpy(acc + i + 4, &b, 16);
    const Vec4 r0 = re0 * wr - im0 * wi, r1 = re1 * wr - im1 * wi;
    im0 = re0 * wi + im0 * wr;
    im1 = re1 * wi + im1 * wr;
    re0 = r0;
    re1 = r1;
    g0 += step;
    g1 += step;
  }
  __builtin_memcpy(p.re, &re0, 16);
  __builtin_memcpy(p.re + 4, &re1, 16);
  __builtin_memcpy(p.im, &im0, 16);
  __builtin_memcpy(p.im + 4, &im1, 16);
}

// The envelope walked one frame at a time without calling exp per frame.
class EnvelopeWalk {
 public:
  EnvelopeWalk(const Envelope& e, double length)
      : attack_(std::max<int64_t>(1, std::llround(e.attack * kRate))),
        hold_(std::max<int64_t>(0, std::llround(length * kRate))),
        release_(std::max<int64_t>(1, std::llround(e.release * kRate))),
        sustain_(e.decay > 0 ? e.sustain : 1.0f),
        fallMul_(e.decay > 0 ? static_cast<float>(std::exp(-1.0 / (e.decay * kRate))) : 1.0f) {}
  int64_t frames() const { return hold_ + release_; }
  float Next(int64_t i) {
    float level = sustain_ + (1 - sustain_) * fall_;
    fall_ = fall_ > 1e-9f ? fall_ * fallMul_ : 0.0f;  // no denormals in long tails
    if (i < attack_) {
      const float x = static_cast<float>(i) / static_cast<float>(attack_);
      level *= x * x * (3 - 2 * x);  // smooth start and arrival
    }
    if (i >= hold_) {
      const float r = 1.0f - static_cast<float>(i - hold_ + 1) / static_cast<float>(release_);
      level *= r * r;
    }
    return level;
  }

 private:
  int64_t attack_, hold_, release_;
  float sustain_;
  float fallMul_;
  float fall_ = 1;
};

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

Canvas::Canvas(double seconds, int channels, bool loops)
    : frames_(std::max<int64_t>(1, std::llround(seconds * kRate))),
      channels_(channels),
      loops_(loops),
      samples_(static_cast<size_t>(frames_ * channels), 0.0f) {}

int64_t Canvas::Index(int64_t frame) const {
  if (loops_) {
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

void Canvas::Echo(double delaySeconds, float feedback, float wet) {
  const int64_t d = std::max<int64_t>(1, std::llround(delaySeconds * kRate));
  if (d >= frames_) return;
  const int ch = channels_;
  // A feedback echo run frame by frame through a delay line of d frames, written
  // into the buffer as it goes: the line holds what the echo reads back, dry plus
  // echo, from d frames before. Each repeat crosses to the other side. A loop takes
  // a first lap that only fills the line, so the echoes of its end land on its
  // start, as they will when it repeats; the second lap writes.
  std::vector<float> line(static_cast<size_t>(d * ch), 0.0f);
  size_t at = 0;  // the line's oldest frame, overwritten next
  auto step = [&](int64_t i, bool write) {
    float* s = samples_.data() + i * ch;
    float* back = line.data() + at;
    if (ch == 1) {
      const float echo = feedback * back[0];
      back[0] = s[0] + echo;
      if (write) s[0] += wet * echo;
    } else {
      const float l = feedback * back[1], r = feedback * back[0];
      back[0] = s[0] + l;
      back[1] = s[1] + r;
      if (write) {
        s[0] += wet * l;
        s[1] += wet * r;
      }
    }
    at += static_cast<size_t>(ch);
    if (at == line.size()) at = 0;
  };
  if (loops_) {
    // The first lap starts with the line holding the dry end of the loop, its echo
    // not yet made.
    for (int64_t k = 0; k < d; ++k)
      for (int c = 0; c < ch; ++c) line[static_cast<size_t>(k * ch + c)] = samples_[static_cast<size_t>((frames_ - d + k) * ch + c)];
    for (int64_t i = 0; i < frames_; ++i) step(i, false);
  } else {
    for (int64_t k = 0; k < d; ++k)
      for (int c = 0; c < ch; ++c) line[static_cast<size_t>(k * ch + c)] = samples_[static_cast<size_t>(k * ch + c)];
    at = 0;
    for (int64_t i = d; i < frames_; ++i) step(i, true);
    return;
  }
  for (int64_t i = 0; i < frames_; ++i) step(i, true);
}

std::shared_ptr<eng::AudioClip> Canvas::ToClip(const std::string& name) && {
  auto clip = eng::AudioClip::Create(name, samples_, channels_, kRate);
  samples_ = {};
  return clip;
}

namespace {

std::vector<float> RenderTone(const Timbre& timbre, double length, float freq, float freqEnd) {
  constexpr int kMaxPartials = 8;
  EnvelopeWalk env(timbre.env, length);
  const int64_t n = env.frames();
  std::vector<float> out(static_cast<size_t>(n));

  struct Osc {
    Phasor sine;
    float amp = 0;
    float fall = 1;
    float fallPerBlock = 1;
  };
  Osc osc[kMaxPartials];
  int np = 0;
  const float topFreq = std::max(freq, freqEnd);
  for (const Partial& p : timbre.partials) {
    if (np == kMaxPartials) break;
    if (p.ratio * topFreq >= 0.45f * kRate) continue;  // nothing above what the output can carry
    Osc& o = osc[np++];
    o.sine.omega = 2 * std::numbers::pi * p.ratio * freq / kRate;
    o.sine.Seed();
    o.amp = p.amp;
    o.fallPerBlock = p.decay > 0 ? static_cast<float>(std::exp(-static_cast<double>(kBlock) / (p.decay * kRate))) : 1.0f;
  }
  // A glide changes every partial's frequency by the same factor, block by block.
  const bool glide = freqEnd > 0 && freqEnd != freq;
  const double glidePerBlock =
      glide ? std::pow(static_cast<double>(freqEnd) / freq, static_cast<double>(kBlock) / n) : 1.0;

  float acc[kBlock];
  for (int64_t b = 0; b < n; b += kBlock) {
    const int m = static_cast<int>(std::min<int64_t>(kBlock, n - b));
    for (float& a : acc) a = 0;
    for (int k = 0; k < np; ++k) {
      Osc& o = osc[k];
      if (o.amp * o.fall < 1e-7f) continue;  // faded out for good
      // Within a block the partial's own fade is taken as a straight line.
      const float a0 = o.amp * o.fall;
      const float da = o.amp * o.fall * (o.fallPerBlock - 1) / kBlock;
      AddPartialBlock(acc, o.sine, a0, da);
      o.fall *= o.fallPerBlock;
      if (glide) {
        o.sine.phase = std::fmod(o.sine.phase + kBlock * o.sine.omega, 2 * std::numbers::pi);
        o.sine.omega *= glidePerBlock;
        o.sine.Seed();
      } else {
        o.sine.Renormalize();
      }
    }
    float* dst = out.data() + b;
    for (int i = 0; i < m; ++i) dst[i] = env.Next(b + i) * acc[i];
  }
  return out;
}

void MixIn(Canvas& c, const std::vector<float>& tone, double start, float amp, float pan) {
  const float panAngle = (std::clamp(pan, -1.0f, 1.0f) + 1) * std::numbers::pi_v<float> / 4;
  const float gl = amp * (c.channels() == 2 ? std::cos(panAngle) * std::numbers::sqrt2_v<float> : 1.0f);
  const float gr = amp * (c.channels() == 2 ? std::sin(panAngle) * std::numbers::sqrt2_v<float> : 1.0f);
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
  uint32_t x = noise.seed ? noise.seed : 1;
  // A state-variable band-pass, its centre optionally gliding.
  float low = 0, band = 0;
  const float damp = 1.0f / std::max(0.3f, noise.q);
  const bool sweep = noise.centreEnd > 0 && noise.centreEnd != noise.centre;
  const double mul = sweep ? std::pow(static_cast<double>(noise.centreEnd) / noise.centre, 1.0 / n) : 1.0;
  double centre = noise.centre;
  auto coefficient = [](double hz) {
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
      centre = noise.centre * std::pow(mul, static_cast<double>(i));
      f = coefficient(centre);
    }
    const float v = noise.amp * env.Next(i) * band;
    if (cur.Done()) break;
    if (const int64_t at = cur.Here(); at >= 0)
      for (int k = 0; k < ch; ++k) out[at * ch + k] += v;
    cur.Next();
  }
}

}  // namespace content::sounds
