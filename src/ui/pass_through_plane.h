#pragma once
// A draggable plane that carries buttons. A button on such a plane forwards its
// pointer steps here instead of reporting clicks itself, so that a drag that
// starts on a button still moves the plane. The base forwards to its own pointer
// steps, which do nothing; the swiping and scrolling planes override them.
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "ui/button_handler.h"

namespace eng {
class Camera;
}

namespace ui {

class PassThroughPlane : public IButtonHandler {
 public:
  // Through the object's position at first activation, facing the viewer.
  eng::Plane planeHit;
  // The camera for pointer rays; the main camera when unset.
  eng::Ref<eng::Camera> customCamera;

  void Start() override;
  void OnPointerDown() override {}
  void OnPointerDrag() override {}
  void OnPointerUp() override {}

  virtual void MouseUpFromButton() { OnPointerUp(); }
  virtual void MouseDownFromButton() { OnPointerDown(); }
  virtual void MouseDragFromButton() { OnPointerDrag(); }

 protected:
  // Where the pointer's ray meets `planeHit`; the origin when it misses.
  eng::Vec3 HitPoint() const;
};

}  // namespace ui
