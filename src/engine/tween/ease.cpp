/*
 * Maps tween progress to eased progress, or to a decaying shake, with pure functions that keep no
 * state.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <numbers>

namespace eng {
namespace {

constexpr float kPiF = std::numbers::pi_v<float>;

// Four parabolas that meet at 1: at t = 1/2.75 the first gives 7.5625 / 7.5625.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

}  // namespace

// Writing the test as !(t > 0) sends NaN to 0 as well.
float EaseValue(Ease ease, float t) {
  // The ends are exact so that a tween lands on its target, whatever the curve.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::OutExpo:
      return 1 - std::exp2(-10 * t);
    case Ease::OutBack: {
      constexpr float s = 1.70158f;
      const float u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
    case Ease::InSine:
      return 1 - std::cos(t * kPiF / 2);
    case Ease::InOutSine:
      return (1 - std::cos(kPiF * t)) / 2;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    // Each half replays OutBounce, the first one mirrored: t = 0.25 gives (1 - 0.765625) / 2,
    // about 0.117.
    case Ease::InOutBounce:
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  return t;
}

// Without the cut at 1 the shake would end near 0.0008 instead of 0.
float PunchCurve(float t) {
  if (!(t > 0) || t >= 1) return 0;
  constexpr float period = 0.3f;
  return std::exp2(-10 * t) * std::sin(t * 2 * kPiF / period);
}

}  // namespace eng
