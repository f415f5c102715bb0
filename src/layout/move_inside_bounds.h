#pragma once
// Drifts a decorative object (a cloud, a leaf) at a constant speed across the
// background area and wraps it round horizontally once it has wholly left the
// area, so it comes back in from the other side. The area is the 2D box collider
// of "GameBgrBounds" (or of `bounds`), scaled by that object's local scale.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class BoxCollider2D;
class GameObject;
}  // namespace eng

namespace layout {

class MoveInsideBounds : public eng::Component {
 public:
  // World units per physics step.
  eng::Vec3 speed{0, 0, 0};
  // The wrap limits, recomputed every step (the y limits are for information only).
  float minX = 0, maxX = 0, minY = 0, maxY = 0;
  // The object's own renderer bounds at first activation.
  eng::Bounds rendererBounds;
  eng::Ref<eng::GameObject> bounds;
  eng::Ref<eng::BoxCollider2D> boundsCollider;

  void Start() override;
  void FixedUpdate() override;
};

}  // namespace layout
