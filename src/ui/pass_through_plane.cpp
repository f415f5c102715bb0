/*
 * Fixes a hit plane at the object's starting position and turns the pointer position into a world
 * point on it.
 */
#include "ui/pass_through_plane.h"

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/view/camera.h"

namespace ui {

void PassThroughPlane::Start() { planeHit = eng::Plane({0, 0, 1}, transform().position()); }

eng::Vec3 PassThroughPlane::HitPoint() const {
  eng::Camera* cam = customCamera ? customCamera.get() : eng::Camera::main();
  if (!cam) return {};
  const eng::Vec2 m = eng::InputQuery::mousePosition();
  const eng::Ray ray = cam->ScreenPointToRay({m.x, m.y, 0});
  float enter = 0;
  // A miss returns the same value as a hit at the origin, so callers cannot tell them apart.
  return planeHit.Raycast(ray, enter) ? ray.GetPoint(enter) : eng::Vec3{};
}

}  // namespace ui
