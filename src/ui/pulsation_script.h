#pragma once
// A slow, endless swell and shrink of an object; each one starts after a random
// whole number of seconds so that neighbours do not pulse in step.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace ui {

class PulsationScript : public eng::Component {
 public:
  static constexpr float kGrowth = 0.5f;
  static constexpr float kHalfBeatSeconds = 0.8f;

  eng::Vec3 originalScale{1, 1, 1};

  void Awake() override;
  void Start() override;
  void StartPulse();

 private:
  void Swell();
  void Shrink();
};

}  // namespace ui
