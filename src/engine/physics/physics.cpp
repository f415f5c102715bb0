#include "engine/physics/physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace eng {
namespace {

bool UsableRay(const Ray& ray, float maxDistance) {
  if (!std::isfinite(ray.origin.x) || !std::isfinite(ray.origin.y) || !std::isfinite(ray.origin.z) ||
      ray.direction.SqrLength() < 0.5f || std::isnan(maxDistance)) {
    log::Warn("Physics: ray cast with an unusable ray ignored");
    return false;
  }
  return maxDistance >= 0;
}

// An object destroyed this frame is gone for ray casts at once, although its
// collider stays listed until the end of the frame.
bool Castable(const Collider* c) { return !c->gameObject()->isDestroyed(); }

}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, unsigned layerMask) const {
  if (!UsableRay(ray, maxDistance)) return false;
  bool found = false;
  float reach = maxDistance;
  RaycastHit h;
  for (Collider* c : colliders_) {
    if (!Castable(c) || !c->InLayers(layerMask) || !c->Raycast(ray, reach, h)) continue;
    if (!found || h.distance < hit.distance) {
      hit = h;
      reach = h.distance;
      found = true;
    }
  }
  return found;
}

void Physics::Add(Collider* c) {
  if (std::find(colliders_.begin(), colliders_.end(), c) == colliders_.end()) colliders_.push_back(c);
}

void Physics::Remove(Collider* c) { std::erase(colliders_, c); }

}  // namespace eng
