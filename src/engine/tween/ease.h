#pragma once
// Ease curves for tweens: progress 0..1 in, eased progress out. Every curve starts
// at exactly 0 and ends at exactly 1 (ease-out back overshoots in between).
namespace eng {

enum class Ease {
  Linear,
  OutExpo,  // the default when a tween names no curve
  OutBack,
  InSine,
  InOutSine,
  OutQuad,
  InOutBounce,
};

// t is clamped to 0..1.
float EaseValue(Ease ease, float t);

// A damped shake: 0 at both ends, swinging around 0 in between with a first
// swing of about 0.6. Punch tweens scale it by their amount per axis.
float PunchCurve(float t);

}  // namespace eng
