#pragma once
// The ad objects are single instances: the first one created keeps the role and
// survives screen loads; a copy that arrives with a later screen removes itself.
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace ads {

// False (and the copy's object on its way out) when another instance holds the role.
template <typename T>
bool KeepFirstInstance(eng::Ref<T>& instance, T* self) {
  eng::Engine& e = eng::Engine::Get();
  if (instance && instance.get() != self) {
    e.Destroy(self->gameObject());
    return false;
  }
  instance = self;
  // A child survives with the object it sits under.
  if (!self->gameObject()->parent()) e.DontDestroyOnLoad(self->gameObject());
  return true;
}

}  // namespace ads
