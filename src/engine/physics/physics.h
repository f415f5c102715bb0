#pragma once
// Ray casts against the enabled colliders of active objects.
#include <limits>
#include <vector>

#include "engine/physics/collider.h"

namespace eng {

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  static constexpr unsigned kAllLayers = ~0u;
  // The nearest hit within maxDistance among colliders on the given layers.
  // Colliders the ray starts inside are not hit.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
               unsigned layerMask = kAllLayers) const;

  // Listing, kept by Collider::OnEnable/OnDisable.
  void Add(Collider* c);
  void Remove(Collider* c);
  const std::vector<Collider*>& colliders() const { return colliders_; }

 private:
  std::vector<Collider*> colliders_;
};

}  // namespace eng
