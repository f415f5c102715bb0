#pragma once
// Keeps the whole board (tableau, stock fan and waste pile) in view of the main
// camera below the top bar, on any window shape: wide windows are limited by the
// board's height, tall ones by its width.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {
class Camera;
}

namespace board {

class BoardFraming : public eng::Component {
 public:
  // The area to keep in view, in world units.
  eng::Rect target{-13, -7, 26, 14};
  // Part of the screen's height kept free at the top for the top bar.
  float topReserve = 0.1f;
  float margin = 0.6f;
  // Part of the view's height kept below the board on windows taller than the
  // board needs; 0 centres it.
  float thumbLift = 0;

  // Before the top bar's own per-frame layout, and again after everything else
  // that may have reset the camera.
  void Update() override { Refit(); }
  void LateUpdate() override { Refit(); }
  void Refit();
  // The orthographic size and the camera's y for a view of that aspect ratio.
  void Frame(float aspect, float& orthographicSize, float& cameraY) const;

 private:
  int lastWidth_ = 0, lastHeight_ = 0;
  float lastSize_ = -1;
};

}  // namespace board
