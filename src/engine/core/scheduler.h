#pragma once
// Delayed calls: "after N seconds, call this operation". Records are keyed by the
// calling component and the operation's name; a record whose component is gone is
// dropped silently.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"

namespace eng {

class Component;

class Scheduler {
 public:
  void Add(Component* owner, const std::string& name, double due, std::function<void()> fn);
  void Cancel(const Component* owner, const std::string& name);
  bool IsPending(const Component* owner, const std::string& name) const;
  // Runs every call that is due at game time `now`.
  void Run(double now);
  void Clear() { records_.clear(); }
  size_t Count() const { return records_.size(); }
  // The game time the earliest pending call falls due at (infinity: none).
  double NextDue() const;

 private:
  struct Record {
    Ref<Component> owner;
    std::string name;
    double due;
    std::function<void()> fn;
    bool dead = false;
    uint64_t seq;
  };
  std::vector<Record> records_;
  uint64_t seq_ = 0;
};

}  // namespace eng
