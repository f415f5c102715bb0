#pragma once
// A star of the end-of-level dialog: hidden until it pops in, overshooting to
// two and a half times its size and settling back.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace ui {

class EndStarScript : public eng::Component {
 public:
  static constexpr float kPopScale = 2.5f;
  static constexpr float kGrowSeconds = 0.2f;
  static constexpr float kSettleSeconds = 0.3f;

  eng::Vec3 originalScale{1, 1, 1};

  void Awake() override;
  void Show();
  void Hide();
  void StartGlowing();

 private:
  void ShowRenderer(bool on);
};

}  // namespace ui
