/*
 * Start finds the area and takes the object's width once; each FixedUpdate then derives the wrap
 * limits from the area, moves the object by speed and wraps it in x.
 */
#include "layout/move_inside_bounds.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/renderers.h"
#include "layout/background_area.h"

namespace layout {

void MoveInsideBounds::Start() {
  BackgroundArea::Find(engine(), "MoveInsideBounds::Start", bounds, boundsCollider);
  if (auto* r = gameObject()->GetComponent<eng::Renderer>()) rendererBounds = r->bounds();
}

void MoveInsideBounds::FixedUpdate() {
  eng::GameObject* area = bounds.get();
  eng::BoxCollider2D* collider = boundsCollider.get();
  eng::Transform& t = transform();
  // Without an area the object still drifts; it only has nothing to wrap in.
  if (!area || !collider) {
    t.SetPosition(t.position() + speed);
    return;
  }
  const BackgroundArea a = BackgroundArea::Measure(*area, *collider);
  const float hw = a.width / 2, hh = a.height / 2, ow = rendererBounds.size().x / 2;
  // Half the object's width is added outside: an area 20 wide centred on 0 and an object 4 wide
  // wrap at -12 and 12.
  minX = a.centerX - hw - ow;
  maxX = a.centerX + hw + ow;
  minY = a.centerY - hh;
  maxY = a.centerY + hh;

  eng::Vec3 p = t.position() + speed;
  // The sign of speed matters: an object placed beyond the right limit and drifting left floats in
  // instead of being thrown across.
  if (p.x < minX && speed.x < 0) p.x = maxX;
  else if (p.x > maxX && speed.x > 0) p.x = minX;
  t.SetPosition(p);
}

}  // namespace layout
