#pragma once
// A small animation controller: named parameters, states, and transitions
// between them. A parameter is a bool; a trigger is a bool that the transition
// using it sets back to false. Each frame the first transition out of the current
// state whose condition holds is taken, and the owner is told the state it
// entered, so it can play that state's motion. A trigger that asks for the state
// the controller is already in is used up without a move.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.h"

namespace eng {

class Animator : public Component {
 public:
  void SetBool(const std::string& name, bool value) { params_[name] = value; }
  bool GetBool(const std::string& name) const;
  void SetTrigger(const std::string& name) { params_[name] = true; }

  // From `from` ("" for any state) when the trigger is set; the trigger is used up.
  void AddTriggerTransition(const std::string& from, const std::string& trigger, const std::string& to);
  // From `from` ("" for any state) when the bool has that value.
  void AddBoolTransition(const std::string& from, const std::string& name, bool value, const std::string& to);

  std::string state;
  std::function<void(const std::string&)> onStateEntered;

  void Update() override { Evaluate(); }
  // Takes the transitions that hold now.
  void Evaluate();
  std::string DumpState() const override;

 private:
  struct Transition {
    std::string from;
    std::string name;
    bool value = true;
    bool consumes = false;
    std::string to;
  };
  std::vector<Transition> transitions_;
  std::map<std::string, bool> params_;
};

}  // namespace eng
