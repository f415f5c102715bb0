#include "engine/audio/soft_limiter.h"

#include <algorithm>
#include <cmath>

namespace eng::mixer {
namespace {

// The gain that brings a peak onto the knee's curve: unity below the knee, then
// a tanh bend that leaves the knee with slope 1 and approaches the ceiling.
float GainFor(float peak) {
  if (peak <= SoftLimiter::kKnee) return 1;
  const float room = SoftLimiter::kCeiling - SoftLimiter::kKnee;
  const float out = SoftLimiter::kKnee + room * std::tanh((peak - SoftLimiter::kKnee) / room);
  return out / peak;
}

}  // namespace

SoftLimiter::SoftLimiter(int sampleRate)
    : release_(1.0f - std::exp(-1.0f / (kReleaseSeconds * float(std::max(1, sampleRate))))) {}

void SoftLimiter::Process(float* out, int frames) {
  for (int i = 0; i < frames; ++i) {
    float& l = out[2 * i];
    float& r = out[2 * i + 1];
    // A voice gone wrong must not poison the limiter's state.
    if (!std::isfinite(l)) l = 0;
    if (!std::isfinite(r)) r = 0;
    const float want = GainFor(std::max(std::fabs(l), std::fabs(r)));
    gain_ = std::min(gain_ + (1 - gain_) * release_, want);
    l *= gain_;
    r *= gain_;
  }
}

}  // namespace eng::mixer
