/*
 * Finds the object that marks out the background and turns its collider into a centre and size.
 * Find fills the two references, and Measure then works from the objects they name.
 */
#include "layout/background_area.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"

namespace layout {

bool BackgroundArea::Find(eng::Engine& engine, const char* who, eng::Ref<eng::GameObject>& area,
                          eng::Ref<eng::BoxCollider2D>& collider) {
  // A reference already set is kept, so the name search runs only when needed; the collider is
  // fetched again on every call.
  if (!area) area = engine.FindIncludingInactive(kGameBgrBounds);
  if (!area) {
    eng::log::Warn("{}: no \"{}\" in the scene; nothing to measure the background by", who, kGameBgrBounds);
    return false;
  }
  collider = area->GetComponent<eng::BoxCollider2D>();
  if (!collider) {
    eng::log::Warn("{}: \"{}\" has no 2D box collider", who, area->name());
    return false;
  }
  return true;
}

// A collider 10 wide on an object scaled by -2 measures 20.
BackgroundArea BackgroundArea::Measure(const eng::GameObject& area, const eng::BoxCollider2D& collider) {
  const eng::Transform& t = area.transform();
  const eng::Vec3 p = t.position(), s = t.localScale();
  BackgroundArea a;
  a.centerX = p.x;
  a.centerY = p.y;
  // A mirrored area is still as wide.
  a.width = std::fabs(collider.size.x * s.x);
  a.height = std::fabs(collider.size.y * s.y);
  return a;
}

}  // namespace layout
