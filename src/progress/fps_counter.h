#pragma once
// Frames-per-second counter for the scene object "FPS": averages the frame rate on
// the real clock since it started, so a paused game does not skew it. The frames a
// board runs back to back behind its loader while it builds a deal are neither
// drawn nor paced, so they are left out.
#include "engine/core/component.h"

namespace progress {

class FpsCounter : public eng::Component {
 public:
  void Update() override;
  // Frames per real second over the counted frames; 0 before any time has passed.
  float AverageFps() const;

 private:
  long frames_ = 0;
  double seconds_ = 0;
};

}  // namespace progress
