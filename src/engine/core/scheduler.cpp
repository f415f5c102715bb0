/*
 * Keeps named, timed calls for components and runs those that are due, earliest first.
 */
#include "engine/core/scheduler.h"

#include <limits>

#include "engine/core/component.h"

namespace eng {

void Scheduler::Add(Component* owner, const std::string& name, double due, std::function<void()> fn) {
  records_.push_back({Ref<Component>(owner), name, due, std::move(fn), false, ++seq_});
}

void Scheduler::Cancel(const Component* owner, const std::string& name) {
  // Only marks records, because Run may be in the middle of its walk when a call cancels another.
  for (auto& r : records_)
    if (r.owner.get() == owner && r.name == name) r.dead = true;
}

bool Scheduler::IsPending(const Component* owner, const std::string& name) const {
  for (auto& r : records_)
    if (!r.dead && r.owner.get() == owner && r.name == name) return true;
  return false;
}

double Scheduler::NextDue() const {
  double due = std::numeric_limits<double>::infinity();
  for (const Record& r : records_)
    if (!r.dead && r.owner && r.due < due) due = r.due;
  return due;
}

void Scheduler::Run(double now) {
  // Calls made now may add or cancel records: walk by index over the records that
  // existed when this run began, in order of their due time then creation.
  const uint64_t lastSeq = seq_;
  for (;;) {
    size_t best = records_.size();
    for (size_t i = 0; i < records_.size(); ++i) {
      const Record& r = records_[i];
      if (r.dead || r.seq > lastSeq || r.due > now) continue;
      // With dues 3, 2, 2 in order of creation, the second runs first, then the third, then the
      // first.
      if (best == records_.size() || r.due < records_[best].due ||
          (r.due == records_[best].due && r.seq < records_[best].seq))
        best = i;
    }
    if (best == records_.size()) break;
    Record& r = records_[best];
    if (!r.owner) {
      r.dead = true;
      continue;
    }
    // Moved out before the call: fn may add records, and a growing vector would invalidate r.
    std::function<void()> fn = std::move(r.fn);
    r.dead = true;
    fn();
  }
  std::erase_if(records_, [](const Record& r) { return r.dead || !r.owner; });
}

}  // namespace eng
