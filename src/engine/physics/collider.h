#pragma once
// Colliders give scene objects a shape for ray casts (pointer events and the
// game's own probes). An enabled collider on an active object is listed with the
// engine's Physics; a ray that starts inside a collider does not hit it.
#include <limits>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class Collider;
class Physics;

struct RaycastHit {
  Vec3 point;
  Vec3 normal;  // of the surface the ray entered, facing the ray
  float distance = 0;
  Collider* collider = nullptr;      // valid within the current call or frame only
  GameObject* gameObject = nullptr;  // the collider's object
};

class Collider : public Component {
 public:
  // Layer bit tested against a camera's culling mask: the pointer reaches a
  // collider only through a camera that draws its layer.
  int layer = 0;
  bool InLayers(unsigned layerMask) const {
    return layer >= 0 && layer < 32 && (layerMask & (1u << unsigned(layer))) != 0;
  }

  // Subclasses that override these must call them.
  void OnEnable() override;
  void OnDisable() override;

  // World-space box around the shape; available whether or not the collider is
  // enabled, so layout code can measure with it.
  virtual Bounds bounds() const = 0;
  // The entry point of the ray within maxDistance; false when the ray misses,
  // runs out, or starts inside. Ignores enabled state.
  virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;

 private:
  Physics* listedIn_ = nullptr;
};

}  // namespace eng
