/*
 * Tracks live objects in a table of reusable slots, so that a handle to a destroyed object
 * resolves to null even after its slot is taken again.
 */
#include "engine/core/object.h"

#include <vector>

namespace eng {
namespace {
struct Slot {
  Object* ptr = nullptr;
  uint32_t generation = 0;
};
struct Registry {
  std::vector<Slot> slots{Slot{}};  // index 0 is never used
  std::vector<uint32_t> free;
};
Registry& Reg() {
  static Registry r;
  return r;
}
}  // namespace

Object::Object() {
  Registry& r = Reg();
  uint32_t index;
  if (!r.free.empty()) {
    index = r.free.back();
    r.free.pop_back();
  } else {
    index = static_cast<uint32_t>(r.slots.size());
    r.slots.push_back({});
  }
  Slot& s = r.slots[index];
  s.ptr = this;
  // Zero marks a null handle, so the wrap skips it.
  if (++s.generation == 0) s.generation = 1;
  handle_ = {index, s.generation};
}

Object::~Object() {
  Registry& r = Reg();
  Slot& s = r.slots[handle_.index];
  s.ptr = nullptr;
  // A slot's first object gets generation 1, destruction makes it 2 and the next object gets 3, so
  // old handles stop matching.
  if (++s.generation == 0) s.generation = 1;
  r.free.push_back(handle_.index);
}

Object* Object::Resolve(Handle h) {
  if (!h) return nullptr;
  Registry& r = Reg();
  if (h.index >= r.slots.size()) return nullptr;
  const Slot& s = r.slots[h.index];
  return s.generation == h.generation ? s.ptr : nullptr;
}

}  // namespace eng
