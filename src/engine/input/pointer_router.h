#pragma once
// Turns the pointer (the mouse, or the first touch) into events on the objects
// under it. Each frame the topmost thing under the pointer is found: nothing while
// it is over an immediate-mode GUI control, else first the catching elements of
// the overlay canvases, then camera by camera, highest depth
// first, the nearest of the colliders that camera draws (its culling mask) and the
// elements of the canvases over it; the first camera that has something wins, so
// a dialog's buttons on an interface camera win over the board beneath. Every
// active, enabled component of the object found receives:
//   OnPointerExit                    when the pointer leaves it (moves off, or lifts);
//   OnPointerDown                    on the press;
//   OnPointerDrag                    every later frame while held (pressed object);
//                                    for a canvas element only once the pointer has
//                                    moved the event system's drag threshold away
//                                    from the press, so a shaky tap is no drag;
//   OnPointerUp                      on the release, to the pressed object wherever
//                                    the pointer is, then OnPointerUpAsButton when
//                                    it is released over the object it pressed.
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
  // The object under the pointer this frame, whether or not a touch is down
  // (a release handler asks it: was the pointer let go over me?).
  GameObject* underPointer() const { return over_.get(); }
  GameObject* pressed() const { return pressedObject_.get(); }

 private:
  // The topmost object under the point; `hit` is filled when it is a collider's.
  GameObject* Cast(Engine& e, Vec2 screen, RaycastHit& hit, bool& isCollider) const;
  bool PastDragThreshold(Engine& e, Vec2 now) const;

  Ref<GameObject> over_;
  Vec2 pressPosition_;
  bool pressedCanvasElement_ = false;
  bool dragging_ = false;
  Ref<GameObject> hoveredObject_;
  Ref<GameObject> pressedObject_;

  bool hasHit_ = false;
  Ref<Collider> hitCollider_;
  Vec3 hitPoint_;
  Vec3 hitNormal_;
  float hitDistance_ = 0;
};

}  // namespace eng
