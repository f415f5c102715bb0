#include "content/sounds/tone_voice.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content::sounds {
namespace {

constexpr int kBlock = ToneVoice::kBlock;
constexpr int kLanes = ToneVoice::kLanes;

// acc[i] += (a0 + da * i) * sin(frame i) over one block, advancing the phasor.
// Written with the compiler's vector types so it stays vector code at any -O level.
typedef float Vec4 __attribute__((vector_size(16)));

template <class Phasor>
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

}  // namespace

EnvelopeWalk::EnvelopeWalk(const Envelope& e, double length)
    : attack_(std::max<int64_t>(1, std::llround(e.attack * kRate))),
      hold_(std::max<int64_t>(0, std::llround(length * kRate))),
      release_(std::max<int64_t>(1, std::llround(e.release * kRate))),
      sustain_(e.decay > 0 ? e.sustain : 1.0f),
      fallMul_(e.decay > 0 ? static_cast<float>(std::exp(-1.0 / (e.decay * kRate))) : 1.0f) {}

float EnvelopeWalk::Next(int64_t i) {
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

void ToneVoice::Phasor::Seed() {
  for (int l = 0; l < kLanes; ++l) {
    re[l] = static_cast<float>(std::cos(phase + l * omega));
    im[l] = static_cast<float>(std::sin(phase + l * omega));
  }
  wr = static_cast<float>(std::cos(kLanes * omega));
  wi = static_cast<float>(std::sin(kLanes * omega));
}

// Lanes are renormalised each block so rounding cannot make the tone swell or fade.
void ToneVoice::Phasor::Renormalize() {
  for (int l = 0; l < kLanes; ++l) {
    const float g = 1.0f / std::sqrt(re[l] * re[l] + im[l] * im[l]);
    re[l] *= g;
    im[l] *= g;
  }
}

ToneVoice::ToneVoice(const Timbre& timbre, double length, float freq, float freqEnd) : env_(timbre.env, length) {
  const int64_t n = env_.frames();
  const float topFreq = std::max(freq, freqEnd);
  for (const Partial& p : timbre.partials) {
    if (np_ == kMaxPartials) break;
    if (p.ratio * topFreq >= 0.45f * kRate) continue;  // nothing above what the output can carry
    Osc& o = osc_[np_++];
    o.sine.omega = 2 * std::numbers::pi * p.ratio * freq / kRate;
    o.sine.Seed();
    o.amp = p.amp;
    o.fallPerBlock = p.decay > 0 ? static_cast<float>(std::exp(-static_cast<double>(kBlock) / (p.decay * kRate))) : 1.0f;
  }
  // A glide changes every partial's frequency by the same factor, block by block.
  glide_ = freqEnd > 0 && freqEnd != freq;
  glidePerBlock_ = glide_ ? std::pow(static_cast<double>(freqEnd) / freq, static_cast<double>(kBlock) / n) : 1.0;
}

void ToneVoice::NextBlock(float* out) {
  const int64_t n = env_.frames();
  const int64_t b = at_;
  at_ += kBlock;
  if (b >= n) return;
  const int m = static_cast<int>(std::min<int64_t>(kBlock, n - b));
  float acc[kBlock];
  for (float& a : acc) a = 0;
  for (int k = 0; k < np_; ++k) {
    Osc& o = osc_[k];
    if (o.amp * o.fall < 1e-7f) continue;  // faded out for good
    // Within a block the partial's own fade is taken as a straight line.
    const float a0 = o.amp * o.fall;
    const float da = o.amp * o.fall * (o.fallPerBlock - 1) / kBlock;
    AddPartialBlock(acc, o.sine, a0, da);
    o.fall *= o.fallPerBlock;
    if (glide_) {
      o.sine.phase = std::fmod(o.sine.phase + kBlock * o.sine.omega, 2 * std::numbers::pi);
      o.sine.omega *= glidePerBlock_;
      o.sine.Seed();
    } else {
      o.sine.Renormalize();
    }
  }
  for (int i = 0; i < m; ++i) out[i] = env_.Next(b + i) * acc[i];
}

}  // namespace content::sounds
