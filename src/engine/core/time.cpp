/*
 * Serves game code the current engine's clock values, narrowed from the doubles in its TimeState
 * to float. SetTimeScale is the one call here that writes to that state. SteadyClock counts real
 * seconds from its own construction.
 */
#include "engine/core/time.h"

#include "engine/core/engine.h"

namespace eng {

SteadyClock::SteadyClock() : start_(std::chrono::steady_clock::now()) {}
double SteadyClock::RealSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

float Time::time() { return static_cast<float>(Engine::Get().time().time); }
float Time::unscaledTime() { return static_cast<float>(Engine::Get().time().unscaledTime); }
float Time::deltaTime() {
  const TimeState& t = Engine::Get().time();
  // Inside a fixed step the fixed length is returned, so the same movement code works in both
  // kinds of update.
  return static_cast<float>(t.inFixedStep ? t.fixedDeltaTime : t.deltaTime);
}
float Time::unscaledDeltaTime() { return static_cast<float>(Engine::Get().time().unscaledDeltaTime); }
float Time::timeScale() { return static_cast<float>(Engine::Get().time().timeScale); }
// A negative scale becomes 0, so the clock stops instead of running backwards.
void Time::SetTimeScale(float s) { Engine::Get().time().timeScale = s < 0 ? 0 : s; }
float Time::fixedDeltaTime() { return static_cast<float>(Engine::Get().time().fixedDeltaTime); }
float Time::timeSinceLevelLoad() {
  const TimeState& t = Engine::Get().time();
  // Subtracted as doubles before narrowing: near 100000 s a float moves in steps of about 0.008 s.
  return static_cast<float>(t.time - t.levelLoadTime);
}
int64_t Time::frameCount() { return Engine::Get().time().frameCount; }
std::chrono::system_clock::time_point Time::UtcNow() { return Engine::Get().clock().WallNow(); }

}  // namespace eng
