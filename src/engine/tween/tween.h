#pragma once
// Tweens: moves, scales, rotations, scale punches and plain values animated over a
// duration with an ease curve. A tween is a record keyed by its object's handle
// holding plain callables; one whose object is gone is dropped without a word.
//
//   eng::Tween::Move(card, target, 2.0f)
//       .SetEase(eng::Ease::OutBack)
//       .SetOnComplete([this] { OnLanded(); });
//
// Defaults: 1 second, ease-out exponential, no looping, game clock. A tween reads
// its start value from the object at its first step.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/tween/ease.h"

namespace eng {

struct TimeState;

class GameObject;
class Tween;

struct TweenId {
  uint64_t value = 0;
  bool operator==(const TweenId&) const = default;
};

// The engine's tween records. Engine::Frame steps them once a frame after the
// delayed calls; callbacks may start and stop tweens (their own object's too)
// while that runs: new tweens join at the next step, stopped ones are skipped.
class TweenSystem {
 public:
  // Runs on the given clocks (the engine's); without, on clocks of its own that
  // Update advances.
  explicit TweenSystem(const TimeState* clocks = nullptr);
  ~TweenSystem();
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // dt on the game clock, unscaledDt on the real clock.
  void Update(double dt, double unscaledDt);
  void Clear();

  void StopAll(const GameObject* o);
  bool IsTweening(const GameObject* o) const;
  // Tweens waiting or running.
  size_t Count() const;

 private:
  friend class Tween;
  enum class Kind : uint8_t;
  struct Record;

  Record* Add(Kind kind, GameObject* o, float duration);
  // As Add, for tweens that animate the object (a warning and none without one).
  Record* AddFor(Kind kind, GameObject* o, float duration, const char* what);
  static Tween Make(TweenSystem* system, Record* r);
  // A tween of one of the object's vectors towards `to` (by `to` when relative);
  // `axes` (bits x, y, z) are the components it writes, the others stay with
  // whoever else sets them (another tween on the other axes, for instance).
  static Tween StartVector(Kind kind, GameObject* o, Vec3 to, float duration, const char* what,
                           bool relative = false, uint8_t axes = 7);
  Record* Find(TweenId id);
  double Now(bool realTime) const;
  void Step(Record& r);
  void Begin(Record& r, GameObject* o);
  void Apply(Record& r, GameObject* o, float progress);
  void Finish(Record& r, GameObject* o);

  std::vector<std::unique_ptr<Record>> live_;
  std::vector<std::unique_ptr<Record>> staged_;  // started since the last step
  std::unordered_map<uint64_t, Record*> byId_;
  bool updating_ = false;
  const TimeState* clocks_;
  double ownGame_ = 0;
  double ownReal_ = 0;
};

// What the factories return: the new tween's id plus chainable setters. Call the
// setters right after creation; on a tween that has ended they do nothing.
class Tween {
 public:
  static constexpr float kDefaultDuration = 1.0f;
  // Loop count for a loop that runs until stopped.
  static constexpr int kForever = -1;

  // World position.
  static Tween Move(GameObject* o, Vec3 position, float duration = kDefaultDuration);
  // By a world offset from where the object is when the tween begins.
  static Tween MoveBy(GameObject* o, Vec3 offset, float duration = kDefaultDuration);
  // One world axis; the other two are left alone.
  static Tween MoveX(GameObject* o, float x, float duration = kDefaultDuration);
  static Tween MoveY(GameObject* o, float y, float duration = kDefaultDuration);
  static Tween MoveZ(GameObject* o, float z, float duration = kDefaultDuration);

  // Local scale; ScaleXY leaves z alone.
  static Tween Scale(GameObject* o, Vec3 scale, float duration = kDefaultDuration);
  static Tween ScaleXY(GameObject* o, Vec2 scale, float duration = kDefaultDuration);

  // Local Euler angles, from the current ones (0..360) to the target as given, so
  // a target of 720 spins twice. RotateBy adds to the current angles.
  static Tween Rotate(GameObject* o, Vec3 localEulerAngles, float duration = kDefaultDuration);
  static Tween RotateBy(GameObject* o, Vec3 degrees, float duration = kDefaultDuration);

  // A shake of the local scale around its rest value that settles back on it;
  // amount per axis (axes with 0 are left alone). Runs after the other tweens of
  // a frame and rides on whatever they set, so a dialog can grow and shake at
  // once. Ignores SetEase.
  static Tween PunchScale(GameObject* o, Vec3 amount, float duration = kDefaultDuration);

  // A plain value handed to onValue on every step and once more, exactly `to`, at
  // the end. The object keys the tween (StopAll, IsTweening, dropped with it); it
  // may be null for a tween that belongs to no object.
  static Tween Value(GameObject* o, float from, float to, float duration, std::function<void(float)> onValue);

  // Stops every tween of the object where it stands, without completion calls.
  static void StopAll(GameObject* o);
  static bool IsTweening(const GameObject* o);

  Tween& SetEase(Ease ease);
  // There and back (a cycle), `count` times or kForever; each cycle ends on the
  // start value.
  Tween& SetLoopPingPong(int count = kForever);
  // On the real clock: keeps going while the time scale is 0.
  Tween& SetIgnoreTimeScale(bool realTime = true);
  // Once, after the final value is set. Not called when the tween is stopped.
  Tween& SetOnComplete(std::function<void()> fn);

  Tween() = default;

 private:
  friend class TweenSystem;
  Tween(TweenSystem* system, TweenId id) : system_(system), id_(id) {}
  TweenSystem* Live() const;
  TweenSystem::Record* Edit() const;

  TweenSystem* system_ = nullptr;
  TweenId id_;
};

}  // namespace eng
