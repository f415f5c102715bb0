#pragma once
// Keeps a UI element's rectangle at a width / height ratio.
#include "engine/core/component.h"

namespace eng {

enum class AspectMode {
  None,
  WidthControlsHeight,  // height = width / ratio
  HeightControlsWidth,  // width = height * ratio
  FitInParent,          // the largest rectangle of that ratio inside the parent
  EnvelopeParent,       // the smallest rectangle of that ratio covering the parent
};

class AspectRatioFitter : public Component {
 public:
  AspectMode aspectMode = AspectMode::None;
  float aspectRatio = 1;  // width / height
};

}  // namespace eng
