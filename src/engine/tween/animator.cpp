/*
 * Moves a state name along a list of transitions, driven by named bools. Update runs Evaluate,
 * which reads the parameters through GetBool and reports each move to onStateEntered.
 */
#include "engine/tween/animator.h"

#include <nlohmann/json.hpp>

namespace eng {

// A name never set reads as false, so a transition waiting for false holds from the start.
bool Animator::GetBool(const std::string& name) const {
  auto it = params_.find(name);
  return it != params_.end() && it->second;
}

void Animator::AddTriggerTransition(const std::string& from, const std::string& trigger, const std::string& to) {
  transitions_.push_back({from, trigger, true, true, to});
}

void Animator::AddBoolTransition(const std::string& from, const std::string& name, bool value, const std::string& to) {
  transitions_.push_back({from, name, value, false, to});
}

// Each move restarts the scan, and the earliest added match wins. Two bool transitions that chase
// each other stop after three moves. Triggers are cleared before the callback, so one set there
// survives.
void Animator::Evaluate() {
  // Several transitions may follow each other in one frame, but never loop.
  for (size_t step = 0; step <= transitions_.size(); ++step) {
    const Transition* taken = nullptr;
    for (const Transition& t : transitions_) {
      if (!t.from.empty() && t.from != state) continue;
      if (GetBool(t.name) != t.value) continue;
      if (t.to == state) {
        if (t.consumes) params_[t.name] = false;
        continue;
      }
      taken = &t;
      break;
    }
    if (!taken) return;
    if (taken->consumes) params_[taken->name] = false;
    state = taken->to;
    if (onStateEntered) onStateEntered(state);
  }
}

std::string Animator::DumpState() const {
  nlohmann::json j = {{"state", state}};
  for (auto& [k, v] : params_) j["params"][k] = v;
  return j.dump();
}

}  // namespace eng
