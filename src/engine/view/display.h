#pragma once
#include "engine/core/math.h"
namespace eng {
// The screen the game draws on: size in pixels, dots per inch, and the safe area
// (the part not covered by notches or rounded corners), bottom-left origin.
class Display {
 public:
  Display(int w, int h, float dpi) : width_(w), height_(h), dpi_(dpi), safeArea_(0, 0, float(w), float(h)) {}
  int width() const { return width_; }
  int height() const { return height_; }
  float dpi() const { return dpi_; }
  Rect safeArea() const { return safeArea_; }
  void SetSize(int w, int h) {
    width_ = w > 0 ? w : 1;
    height_ = h > 0 ? h : 1;
    safeArea_ = Rect(0, 0, float(width_), float(height_));
  }
  void SetDpi(float dpi) { dpi_ = dpi; }
  void SetSafeArea(Rect r) { safeArea_ = r; }

 private:
  int width_, height_;
  float dpi_;
  Rect safeArea_;
};
}  // namespace eng
