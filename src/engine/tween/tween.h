#pragma once
// Tweens of position, scale, rotation and plain values. (Filled in with the tween library.)
namespace eng {
class TweenSystem {
 public:
  void Update(double dt, double unscaledDt);
  void Clear();
};
}  // namespace eng
