#include "engine/ui/slider.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/ui_image.h"

namespace eng {

float Slider::Clamp(float v) const {
  if (!std::isfinite(v)) v = min_;
  v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
  return wholeNumbers ? std::round(v) : v;
}

void Slider::SetMinValue(float v) {
  min_ = v;
  SetValue(value_);
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  max_ = v;
  SetValue(value_);
  UpdateVisuals();
}

void Slider::SetValue(float v) {
  float c = Clamp(v);
  if (c == value_) return;
  value_ = c;
  UpdateVisuals();
  onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
  if (min_ == max_) return 0;
  return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  int axis = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
  auto set = [axis](Vec2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
  if (RectTransform* fill = fillRect.get()) {
    Vec2 lo{0, 0}, hi{1, 1};
    auto* image = fill->gameObject()->GetComponent<UIImage>();
    if (image && image->type == ImageType::Filled) {
      image->fillAmount = t;
    } else if (reversed) {
      set(lo, 1 - t);
    } else {
      set(hi, t);
    }
    fill->anchorMin = lo;
    fill->anchorMax = hi;
  }
  if (RectTransform* handle = handleRect.get()) {
    float at = reversed ? 1 - t : t;
    set(handle->anchorMin, at);
    set(handle->anchorMax, at);
  }
}

}  // namespace eng
