#pragma once
#include <chrono>
#include <cstdint>

namespace eng {

// Where the engine reads real time from. The desktop uses the steady clock; tests
// and headless runs use a manual clock that advances by an exact step per frame.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double RealSeconds() = 0;
  virtual std::chrono::system_clock::time_point WallNow() = 0;
};

class SteadyClock : public Clock {
 public:
  SteadyClock();
  double RealSeconds() override;
  std::chrono::system_clock::time_point WallNow() override { return std::chrono::system_clock::now(); }

 private:
  std::chrono::steady_clock::time_point start_;
};

class ManualClock : public Clock {
 public:
  explicit ManualClock(std::chrono::system_clock::time_point wallStart = std::chrono::system_clock::now())
      : wallStart_(wallStart) {}
  double RealSeconds() override { return now_; }
  std::chrono::system_clock::time_point WallNow() override {
    return wallStart_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                            std::chrono::duration<double>(now_));
  }
  void Advance(double seconds) { now_ += seconds; }

 private:
  double now_ = 0;
  std::chrono::system_clock::time_point wallStart_;
};

struct TimeState {
  double time = 0;              // game clock: scaled, stands still at time scale 0
  double unscaledTime = 0;      // real clock since start
  double deltaTime = 0;         // this frame's scaled duration
  double unscaledDeltaTime = 0;
  double timeScale = 1;
  double fixedDeltaTime = 0.02;
  double maximumDeltaTime = 1.0 / 3.0;  // a long stall counts as at most this much
  double fixedTime = 0;
  double levelLoadTime = 0;     // game time at the last screen load
  int64_t frameCount = 0;
  bool inFixedStep = false;
  double lastReal = 0;
};

// Read-only view of the current engine's clocks, as the game code uses them.
struct Time {
  static float time();
  static float unscaledTime();
  static float deltaTime();  // fixed step inside FixedUpdate
  static float unscaledDeltaTime();
  static float timeScale();
  static void SetTimeScale(float s);
  static float fixedDeltaTime();
  static float timeSinceLevelLoad();
  static int64_t frameCount();
  static std::chrono::system_clock::time_point UtcNow();
};

}  // namespace eng
