#pragma once
// Turns the pointer (the mouse, or the first touch) into events on the objects
// under it. Each frame a ray from the cameras, highest depth first, finds the
// nearest collider; the first camera whose ray hits wins. Every active, enabled
// component of the hit object receives:
//   OnPointerEnter / OnPointerExit   when the collider under the pointer changes;
//   OnPointerDown                    on the press;
//   OnPointerDrag                    every later frame while held (pressed object);
//   OnPointerUp                      on the release, to the pressed object wherever
//                                    the pointer is, then OnPointerUpAsButton when
//                                    it is released over the collider it pressed.
// A lifted finger hovers nothing.
#include "engine/core/object.h"
#include "engine/physics/collider.h"

namespace eng {

class Engine;
class GameObject;
class Camera;

class PointerRouter {
 public:
  void Process(Engine& e);

  // What the pointer hit this frame; false when it is over no collider (or gone).
  bool CurrentHit(RaycastHit& hit) const;
  GameObject* hovered() const { return hoveredObject_.get(); }
  GameObject* pressed() const { return pressedObject_.get(); }

 private:
  bool Cast(Engine& e, Vec2 screen, RaycastHit& hit) const;

  Ref<Collider> hovered_;
  Ref<GameObject> hoveredObject_;
  Ref<Collider> pressed_;
  Ref<GameObject> pressedObject_;

  bool hasHit_ = false;
  Ref<Collider> hitCollider_;
  Vec3 hitPoint_;
  Vec3 hitNormal_;
  float hitDistance_ = 0;
};

}  // namespace eng
