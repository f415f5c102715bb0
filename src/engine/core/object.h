#pragma once
// Every engine object (scene objects and their components) has a generational
// handle. A Ref<T> holds that handle and reads as null once its target is gone.
#include <cstddef>
#include <cstdint>

namespace eng {

struct Handle {
  uint32_t index = 0;
  uint32_t generation = 0;
  explicit operator bool() const { return generation != 0; }
  bool operator==(const Handle&) const = default;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  Handle handle() const { return handle_; }

  static Object* Resolve(Handle h);

 private:
  Handle handle_;
};

template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : h_(p ? static_cast<const Object*>(p)->handle() : Handle{}) {}
  T* get() const { return static_cast<T*>(Object::Resolve(h_)); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return h_ == o.h_; }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { h_ = {}; }
  Handle handle() const { return h_; }

 private:
  Handle h_;
};

}  // namespace eng
