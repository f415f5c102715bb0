#pragma once
// Something a canvas draws for the element it sits on: an image or a text.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/screen_layer.h"
#include "engine/ui/rect_transform.h"

namespace eng {

struct UIDrawContext {
  Affine2 toPixels;  // element-local canvas units to window pixels
  Rect rect;         // the element's rectangle, local units
  float referencePixelsPerUnit = 100;
};

class UIGraphic : public Component {
 public:
  Color color = Color::White();
  // Whether a pointer over it is caught by it (EventSystem::RaycastUI).
  bool raycastTarget = true;

  virtual void DrawUI(ScreenBatch& out, const UIDrawContext& ctx) = 0;
};

}  // namespace eng
