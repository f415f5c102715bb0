/*
 * Passes a component's requests on to its object and engine, keeps OnEnable and OnDisable calls
 * paired with the enabled flag, and looks up message handlers by name.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace eng {

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::name() const { return owner_->name(); }
Engine& Component::engine() const { return owner_->engine(); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::SetEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  // Here only the flag changes. Before Awake that is enough, because the engine reads the flag
  // once it has woken the component.
  if (!awoken_ || !owner_->activeInHierarchy() || destroyed_) return;
  if (on && !enableCalled_) {
    engine().CallEnable(this);
  } else if (!on && enableCalled_) {
    engine().CallDisable(this);
  }
}

void Component::Invoke(const std::string& name, float seconds, std::function<void()> fn) {
  Engine& e = engine();
  // The scheduler gets an absolute game time: a call made at 10 s with a delay of 2 is due at 12
  // s, however long that takes in real time.
  e.scheduler().Add(this, name, e.time().time + seconds, std::move(fn));
}

void Component::CancelInvoke(const std::string& name) { engine().scheduler().Cancel(this, name); }
bool Component::IsInvoking(const std::string& name) const { return engine().scheduler().IsPending(this, name); }

void Component::HandleMessage(const std::string& message, std::function<void(const Value&)> fn) {
  handlers_[message] = std::move(fn);
}

bool Component::Receive(const std::string& message, const Value& arg) {
  auto it = handlers_.find(message);
  if (it == handlers_.end()) return false;
  auto fn = it->second;  // the handler may replace itself
  fn(arg);
  return true;
}

}  // namespace eng
