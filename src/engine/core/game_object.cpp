/*
 * Carries out the changes to the object tree: renaming, switching on and off, moving between
 * parents and scenes, and passing messages. A move hands the object's unique_ptr from one parent's
 * child list, or the scene's root list, to another, then refreshes the cached active state down
 * the subtree. Changes of that state end in the engine's Wake, CallEnable and CallDisable.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace eng {

GameObject::GameObject(Engine& engine, std::string name, Scene* scene)
    : name_(std::move(name)), engine_(&engine), scene_(scene) {}

GameObject::~GameObject() {
  // Children first, then components, so a component's destructor can still see
  // its object.
  children_.clear();
  components_.clear();
}

void GameObject::SetName(std::string name) {
  if (name == name_) return;
  // Unindex is given only the object, so it runs while name_ still holds the old name.
  if (scene_ && !destroyed_) scene_->Unindex(this);
  name_ = std::move(name);
  if (scene_ && !destroyed_) scene_->Index(this);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // The owner is set before Register, so the engine can reach the object through the component.
  raw->owner_ = this;
  components_.push_back(std::move(c));
  engine_->Register(raw);
}

void GameObject::SetActive(bool on) {
  if (on == activeSelf_) return;
  activeSelf_ = on;
  RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// Recomputes the cached state from the parent's and this object's own switch: under an inactive
// parent, activeSelf_ true still gives false. Components are told only when the result changes,
// and enableCalled_ keeps enable and disable calls paired.
void GameObject::RefreshActive(bool parentActive) {
  bool now = parentActive && activeSelf_;
  bool was = activeInHierarchy_;
  activeInHierarchy_ = now;
  if (now != was && !destroyed_) {
    Engine& e = *engine_;
    for (auto& c : components_) {
      if (c->destroyed_) continue;
      if (now) {
        if (!c->awoken_) {
          if (!e.building()) e.Wake(this);
        } else if (c->enabled_ && !c->enableCalled_) {
          e.CallEnable(c.get());
        }
      } else if (c->awoken_ && c->enableCalled_) {
        e.CallDisable(c.get());
      }
    }
  }
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(now);
}

void GameObject::SetSceneRecursive(Scene* s) {
  if (scene_ == s) return;
  if (scene_ && !destroyed_) scene_->Unindex(this);
  scene_ = s;
  if (scene_ && !destroyed_) scene_->Index(this);
  for (auto& c : children_) c->SetSceneRecursive(s);
}

void GameObject::SetParent(GameObject* p, bool worldPositionStays) {
  if (p == parent_) return;
  // The walk starts at p itself: with A > B > C, moving A under C visits C, B, A and is refused.
  for (GameObject* a = p; a; a = a->parent_)
    if (a == this) {
      log::Warn("GameObject::SetParent refused: {} would become its own ancestor", name_);
      return;
    }
  // The world pose is read while the old parent is still linked, since afterwards it would be
  // worked out differently.
  Vec3 wp = transform_.position();
  Quat wr = transform_.rotation();
  Vec3 ws = transform_.lossyScale();

  // Owns the object while it is in neither list; erasing the entry without this would delete it.
  std::unique_ptr<GameObject> self;
  if (parent_) {
    auto& sib = parent_->children_;
    auto it = std::find_if(sib.begin(), sib.end(), [this](auto& u) { return u.get() == this; });
    self = std::move(*it);
    sib.erase(it);
  } else if (scene_) {
    self = scene_->TakeRoot(this);
  }
  if (!self) return;
  parent_ = p;
  if (p) {
    SetSceneRecursive(p->scene_);
    p->children_.push_back(std::move(self));
  } else {
    scene_->AddRoot(std::move(self));
  }
  if (worldPositionStays) {
    transform_.SetPosition(wp);
    transform_.SetRotation(wr);
    Vec3 ps = p ? p->transform_.lossyScale() : Vec3::One();
    // World scale 6 under a parent scale of 2 gives local 3; a zero parent axis keeps the world
    // value instead of dividing.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    transform_.SetLocalScale({div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)});
  } else {
    transform_.MarkDirty();
  }
  RefreshActive(p ? p->activeInHierarchy_ : true);
}

// Takes the first live match at each level and never backtracks; inactive children count too. An
// empty path gives null, and "a/" gives the same as "a".
GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (auto& c : cur->children_)
      if (!c->destroyed_ && c->name_ == part) {
        next = c.get();
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return cur == this ? nullptr : const_cast<GameObject*>(cur);
}

void GameObject::SendMessage(const std::string& message, const Value& arg) {
  // Handlers may add components: walk by index.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!c->destroyed_) c->Receive(message, arg);
  }
}

void GameObject::BroadcastMessage(const std::string& message, const Value& arg) {
  if (!activeInHierarchy_ || destroyed_) return;
  SendMessage(message, arg);
  // Handlers may remove or move children, so the walk uses weak references taken after this
  // object's own handlers ran.
  std::vector<Ref<GameObject>> kids;
  kids.reserve(children_.size());
  for (auto& c : children_) kids.emplace_back(c.get());
  for (auto& k : kids)
    if (GameObject* o = k.get()) o->BroadcastMessage(message, arg);
}

}  // namespace eng
