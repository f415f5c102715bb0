#pragma once
// The decorative background's area: the object named "GameBgrBounds" and its 2D
// box collider, measured in the world (collider size times the object's local
// scale, centred on the object).
#include "engine/core/object.h"

namespace eng {
class BoxCollider2D;
class Engine;
class GameObject;
}  // namespace eng

namespace layout {

inline constexpr const char* kGameBgrBounds = "GameBgrBounds";

struct BackgroundArea {
  float centerX = 0, centerY = 0;
  float width = 0, height = 0;

  // Finds the area object when `area` is unset ("GameBgrBounds", active or not)
  // and takes its collider; false, with a log line, when either is missing.
  static bool Find(eng::Engine& engine, const char* who, eng::Ref<eng::GameObject>& area,
                   eng::Ref<eng::BoxCollider2D>& collider);
  static BackgroundArea Measure(const eng::GameObject& area, const eng::BoxCollider2D& collider);
};

}  // namespace layout
