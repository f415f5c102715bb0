/*
 * Owns a scene's root objects and keeps a name index beside them, so Find needs no tree walk.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/game_object.h"

namespace eng {

// Defined here because destroying roots_ needs the complete GameObject type.
Scene::~Scene() = default;

void Scene::Index(GameObject* o) { byName_[o->name()].push_back(o); }

// Looks up the current name, so a rename must call this before the name changes and Index after.
void Scene::Unindex(GameObject* o) {
  auto it = byName_.find(o->name());
  if (it == byName_.end()) return;
  std::erase(it->second, o);
  if (it->second.empty()) byName_.erase(it);
}

void Scene::AddRoot(std::unique_ptr<GameObject> o) { roots_.push_back(std::move(o)); }

// Hands ownership to the caller, null if o is not a root; byName_ is left alone.
std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* o) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [o](auto& u) { return u.get() == o; });
  if (it == roots_.end()) return nullptr;
  auto out = std::move(*it);
  roots_.erase(it);
  return out;
}

GameObject* Scene::Find(std::string_view name, bool includeInactive) const {
  auto it = byName_.find(std::string(name));
  if (it == byName_.end()) return nullptr;
  for (GameObject* o : it->second)
    if (!o->isDestroyed() && (includeInactive || o->activeInHierarchy())) return o;
  return nullptr;
}

// Parents come before their children. fn must not add or remove children or roots, which would
// invalidate these loops.
static void Walk(GameObject* o, const std::function<void(GameObject*)>& fn) {
  fn(o);
  for (auto& c : o->children()) Walk(c.get(), fn);
}

void Scene::ForEach(const std::function<void(GameObject*)>& fn) const {
  for (auto& r : roots_) Walk(r.get(), fn);
}

}  // namespace eng
