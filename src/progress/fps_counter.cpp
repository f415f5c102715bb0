#include "progress/fps_counter.h"

#include "engine/core/time.h"

void FpsCounter::Update() {
  ++frames_;
  seconds_ += eng::Time::unscaledDeltaTime();
}

float FpsCounter::AverageFps() const {
  return seconds_ > 0 ? static_cast<float>(frames_ / seconds_) : 0.0f;
}
