#pragma once
// Resources registered by name: textures, clips, anything shared. A name that is
// not registered gives none.
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace eng {

class Resources {
 public:
  template <typename T>
  void Add(const std::string& name, std::shared_ptr<T> res) {
    items_[Key{std::type_index(typeid(T)), name}] = std::move(res);
  }
  template <typename T>
  std::shared_ptr<T> Get(const std::string& name) const {
    auto it = items_.find(Key{std::type_index(typeid(T)), name});
    if (it == items_.end()) return nullptr;
    return std::static_pointer_cast<T>(it->second);
  }
  template <typename T>
  bool Has(const std::string& name) const {
    return items_.count(Key{std::type_index(typeid(T)), name}) != 0;
  }
  // The resource of that name, made by `make` the first time it is asked for; it
  // lives as long as these resources (its engine).
  template <typename T, typename Make>
  std::shared_ptr<T> GetOrMake(const std::string& name, Make&& make) {
    if (auto r = Get<T>(name)) return r;
    auto r = std::make_shared<T>(make());
    Add<T>(name, r);
    return r;
  }
  void Clear() { items_.clear(); }

 private:
  struct Key {
    std::type_index type;
    std::string name;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const { return k.type.hash_code() ^ std::hash<std::string>()(k.name); }
  };
  std::unordered_map<Key, std::shared_ptr<void>, KeyHash> items_;
};

}  // namespace eng
