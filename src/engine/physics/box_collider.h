#pragma once
#include "engine/physics/collider.h"

namespace eng {

// A box in the object's local space (center, size), placed by the object's world
// matrix, so it turns and scales with the object.
class BoxCollider : public Collider {
 public:
  Vec3 center{0, 0, 0};
  Vec3 size{1, 1, 1};

  Bounds bounds() const override;
  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};

// A rectangle in the object's local xy plane (offset, size): a box without depth,
// at the object's z, turning with the object.
class BoxCollider2D : public Collider {
 public:
  Vec2 offset{0, 0};
  Vec2 size{1, 1};

  Bounds bounds() const override;
  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};

}  // namespace eng
