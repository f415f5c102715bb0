/*
 * Holds a message argument of one of several types and reads it back leniently: a getter converts
 * the types it accepts and returns the caller's default for the rest, including an empty value.
 */
#pragma once
// The argument of a named message: a small variant.
#include <string>
#include <variant>

#include "engine/core/math.h"

namespace eng {

class GameObject;

using Value = std::variant<std::monostate, bool, int, float, std::string, Vec3, GameObject*>;

// Floats lose their fraction towards zero: 2.9 gives 2 and -2.9 gives -2. A bool counts as 1 or 0
// here, but AsFloat answers a bool with the default.
inline int AsInt(const Value& v, int def = 0) {
  if (auto p = std::get_if<int>(&v)) return *p;
  if (auto p = std::get_if<float>(&v)) return static_cast<int>(*p);
  if (auto p = std::get_if<bool>(&v)) return *p ? 1 : 0;
  return def;
}
inline float AsFloat(const Value& v, float def = 0) {
  if (auto p = std::get_if<float>(&v)) return *p;
  if (auto p = std::get_if<int>(&v)) return static_cast<float>(*p);
  return def;
}
inline std::string AsString(const Value& v, const std::string& def = {}) {
  if (auto p = std::get_if<std::string>(&v)) return *p;
  return def;
}

}  // namespace eng
