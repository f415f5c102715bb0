#pragma once
// A plane that scrolls vertically: it follows a drag, glides on after the release
// at the drag's average speed, slowing by 11 % a frame, and springs back when it
// is pulled below its rest position or its lower edge rises above the bottom bar.
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "ui/pass_through_plane.h"
#include "ui/plane_motion.h"

namespace eng {
class GameObject;
}

namespace ui {

class ScrollingPlane : public PassThroughPlane {
 public:
  eng::Ref<eng::GameObject> bottomBar;
  float mousePosDiff = 0;  // world units per frame
  eng::Vec3 v3TopPos;
  eng::Vec3 v3StartPos, v3LastPos, v3Delta;
  float fStartTime = 0;
  bool bTranslating = false;

  void Start() override;
  void OnPointerDown() override;
  void OnPointerDrag() override;
  void OnPointerUp() override;
  void Update() override;

 private:
  float BottomBarY() const;  // the largest float without a bottom bar
};

}  // namespace ui
