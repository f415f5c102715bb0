#pragma once
// Frames-per-second counter for the scene object "FPS": averages the frame rate on
// the real clock since it started, so a paused game does not skew it.
#include "engine/core/component.h"

class FpsCounter : public eng::Component {
 public:
  void Update() override;
  // Frames per real second since the first update; 0 before any time has passed.
  float AverageFps() const;

 private:
  long frames_ = 0;
  double seconds_ = 0;
};
