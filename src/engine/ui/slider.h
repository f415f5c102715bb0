#pragma once
// A value between a minimum and a maximum shown by a fill rectangle and a handle.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace eng {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Component {
 public:
  // The fill grows from the start edge to the value; the handle sits at the value.
  // A fill with a filled UIImage is shown through its fillAmount instead.
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  bool wholeNumbers = false;
  // Raised with the new value when it changes.
  Event<float> onValueChanged;

  void Awake() override { UpdateVisuals(); }

  void SetMinValue(float v);
  void SetMaxValue(float v);
  float value() const { return value_; }
  // Clamped to the range (and rounded with wholeNumbers).
  void SetValue(float v);
  // 0..1 across the range.
  float normalizedValue() const;
  // Places the fill and handle for the current value.
  void UpdateVisuals();

 private:
  float Clamp(float v) const;
  float min_ = 0, max_ = 1, value_ = 0;
};

}  // namespace eng
