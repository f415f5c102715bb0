#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

class GameObject;
class Engine;

// The objects of one loaded screen. The engine also keeps one scene for the
// objects that survive screen loads.
class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  ~Scene();
  const std::string& name() const { return name_; }
  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

  // First object of that name that is active in the hierarchy, or with
  // includeInactive any object of that name. Not destroyed ones.
  GameObject* Find(std::string_view name, bool includeInactive = false) const;
  void ForEach(const std::function<void(GameObject*)>& fn) const;

 private:
  friend class GameObject;
  friend class Engine;
  void Index(GameObject* o);
  void Unindex(GameObject* o);
  void AddRoot(std::unique_ptr<GameObject> o);
  std::unique_ptr<GameObject> TakeRoot(GameObject* o);

  std::string name_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::unordered_map<std::string, std::vector<GameObject*>> byName_;
};

}  // namespace eng
