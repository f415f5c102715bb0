/*
 * A node of the object tree, with its name, tag, transform and components. Each object owns its
 * children and components through unique_ptr, while the links to parent, scene and engine are
 * plain pointers. The constructor is private, so new objects come through the friend classes.
 * Component lookups go by dynamic_cast, which lets a base class find its derived components, and
 * they pass over destroyed ones.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/core/value.h"

namespace eng {

class Engine;
class Scene;

class GameObject : public Object {
 public:
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(std::string name);
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }
  // The engine this object lives in, for the engine's own code (as a node reaches
  // its tree); game code may also use it instead of Engine::Current().
  Engine& engine() const { return *engine_; }
  GameObject* parent() const { return parent_; }
  // May still hold destroyed objects, so callers check isDestroyed().
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  // Reparents; a null parent makes it a root of its scene.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  // Child by name, or a path of names separated by '/' ("GDPR/GDPRDialog1").
  GameObject* FindChild(std::string_view path) const;

  // idleSteps_ is filled in before Attach, because Attach registers the component with the engine,
  // which keeps idle ones out of its stepping list. The object owns the component; the returned
  // pointer does not.
  template <typename T, typename... A>
  T* AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    raw->idleSteps_ = Component::IdleSteps<T>();
    Attach(std::move(c));
    return raw;
  }
  // The first match in the order of adding; a disabled component is returned as well.
  template <typename T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto p = dynamic_cast<T*>(c.get()); p && !c->destroyed_) return p;
    return nullptr;
  }
  template <typename T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto p = dynamic_cast<T*>(c.get()); p && !c->destroyed_) out.push_back(p);
    return out;
  }
  // Depth first, starting with this object. Unless includeInactive is set, an inactive object
  // hides its whole subtree.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto p = GetComponent<T>()) return p;
    for (auto& ch : children_)
      if (auto p = ch->GetComponentInChildren<T>(includeInactive)) return p;
    return nullptr;
  }
  // Appends to out without clearing it, so results from several calls can be gathered in one
  // vector.
  template <typename T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto* p : GetComponents<T>()) out.push_back(p);
    for (auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
  }
  // Begins with this object, then climbs to the root; active state plays no part.
  template <typename T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto p = o->GetComponent<T>()) return p;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the handler of that name on every component of this object.
  void SendMessage(const std::string& message, const Value& arg = {});
  // This object and its active descendants.
  void BroadcastMessage(const std::string& message, const Value& arg = {});

  bool isDestroyed() const { return destroyed_; }

 private:
  friend class Scene;
  friend class Engine;
  friend class Component;
  GameObject(Engine& engine, std::string name, Scene* scene);
  void Attach(std::unique_ptr<Component> c);
  void RefreshActive(bool parentActive);
  void SetSceneRecursive(Scene* s);

  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  // Cached: true when activeSelf_ and the parent's own cached value both are. RefreshActive must
  // run after either of them, or the parent, changes.
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  Engine* engine_;
  Scene* scene_ = nullptr;
  // Null for a root, which its scene owns instead.
  GameObject* parent_ = nullptr;
  // Holds this object's address, so the object must stay where it was allocated; SetParent moves
  // only the unique_ptr.
  Transform transform_{this};
  // Changed together with parent_ in SetParent: an object sits in exactly the list of the parent
  // it points to.
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace eng
