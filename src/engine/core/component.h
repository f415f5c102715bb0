#pragma once
#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/core/object.h"
#include "engine/core/value.h"

namespace eng {

class GameObject;
class Transform;
class Engine;

// A behaviour attached to a scene object. The engine calls its steps:
// Awake (creation), OnEnable/OnDisable, Start (before the first Update), Update,
// FixedUpdate, LateUpdate, the pointer steps, the application steps and OnDestroy.
class Component : public Object {
 public:
  ~Component() override = default;

  GameObject* gameObject() const { return owner_; }
  // The engine of this component's object.
  Engine& engine() const;
  Transform& transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  // Destroyed (it goes at the end of the frame).
  bool isDestroyed() const { return destroyed_; }
  void SetEnabled(bool on);
  // Enabled and on an object that is active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Delayed calls on the game clock, keyed by operation name.
  void Invoke(const std::string& name, float seconds, std::function<void()> fn);
  void CancelInvoke(const std::string& name);
  bool IsInvoking(const std::string& name) const;

  // Named messages this component answers (SendMessage / BroadcastMessage).
  void HandleMessage(const std::string& message, std::function<void(const Value&)> fn);
  bool Receive(const std::string& message, const Value& arg);

  // Engine steps.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  // The immediate-mode GUI step (Engine::gui()), once a frame after LateUpdate.
  virtual void OnGUI() {}
  virtual void OnPointerDown() {}
  virtual void OnPointerDrag() {}
  virtual void OnPointerUp() {}
  // Released over the same collider it was pressed on.
  virtual void OnPointerUpAsButton() {}
  virtual void OnPointerExit() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnDestroy() {}
  // The state dump: a component may add its own fields (JSON text of an object).
  virtual std::string DumpState() const { return {}; }

 private:
  friend class GameObject;
  friend class Engine;
  // The frame steps a class of component leaves as they are here, doing nothing,
  // which the engine then need not call on every frame. Known from the class made
  // (GameObject::AddComponent): a step counts as left only when T's is this one.
  enum : uint8_t { kIdleUpdate = 1, kIdleFixedUpdate = 2, kIdleLateUpdate = 4, kIdleOnGUI = 8 };
  template <typename T>
  static constexpr uint8_t IdleSteps() {
    using Step = void (Component::*)();
    uint8_t idle = 0;
    if constexpr (requires { { &T::Update } -> std::same_as<Step>; }) idle |= kIdleUpdate;
    if constexpr (requires { { &T::FixedUpdate } -> std::same_as<Step>; }) idle |= kIdleFixedUpdate;
    if constexpr (requires { { &T::LateUpdate } -> std::same_as<Step>; }) idle |= kIdleLateUpdate;
    if constexpr (requires { { &T::OnGUI } -> std::same_as<Step>; }) idle |= kIdleOnGUI;
    return idle;
  }
  GameObject* owner_ = nullptr;
  uint8_t idleSteps_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool destroyed_ = false;
  bool destroyStepsRun_ = false;  // OnDisable/OnDestroy ran; never again
  std::unordered_map<std::string, std::function<void(const Value&)>> handlers_;
};

}  // namespace eng
