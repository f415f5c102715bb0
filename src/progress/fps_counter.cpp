/*
 * Frames and unscaled seconds grow together, so an unpaced frame adds to neither and the average
 * is their plain quotient.
 */
#include "progress/fps_counter.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace progress {

void FpsCounter::Update() {
  if (eng::Engine::Get().unpacedFrames) return;
  ++frames_;
  seconds_ += eng::Time::unscaledDeltaTime();
}

float FpsCounter::AverageFps() const {
  return seconds_ > 0 ? static_cast<float>(frames_ / seconds_) : 0.0f;
}

}  // namespace progress
