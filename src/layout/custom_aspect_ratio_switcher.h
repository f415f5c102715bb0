#pragma once
// Picks how a UI canvas scales by the screen's shape: five bands of width / height,
// each with its own blend of the width and height ratios (the canvas scaler's
// matchWidthOrHeight: 0 follows the width, 1 the height).
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class Canvas;
}

namespace layout {

class CustomAspectRatioSwitcher : public eng::Component {
 public:
  int lastScreenWidth = 0;
  int lastScreenHeight = 0;
  float wideScaling = 0.8f;
  float veryWideScaling = 0.8f;
  float tallScaling = 0.8f;
  float veryTallScaling = 0.8f;
  float squareishScaling = 1.0f;
  float wideAspectRatio = 1.0f;
  float veryWideAspectRatio = 1.5f;
  float tallAspectRatio = 0.66f;
  float veryTallAspectRatio = 0.34f;
  float currentAspectRatio = 0;
  std::string currentScalingMode;
  eng::Ref<eng::Canvas> myCanvas;

  void Awake() override;
  void Update() override;
  void Recalc();
  void FindCanvas();
  // The band's name and weight for a width / height ratio.
  void Choose(float ratio, std::string& mode, float& weight) const;
};

}  // namespace layout
