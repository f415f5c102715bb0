#pragma once
// Scales one object (a dialog, a panel of buttons) so that it fits inside the safe
// part of the screen above the banner-ad area, never above `maxScaling`; and its
// variant that fits the screen's width alone. Both refit when the screen's size
// changes. The object is measured by its child "FitBounds", else by its own
// collider.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class BoxCollider2D;
class Camera;
class GameObject;
}  // namespace eng

namespace layout {

class FitToScreen : public eng::Component {
 public:
  float lastScreenWidth = 0;
  float lastScreenHeight = 0;
  float maxScaling = 2;
  eng::Ref<eng::Camera> theCamera;
  eng::Ref<eng::BoxCollider2D> adAreaBoxCollider;

  void Awake() override;
  void Update() override;
  virtual void AdjustPositions();

 protected:
  // The object's world width and height at scale 1 (0 x 0 without a collider).
  void Measure(float& width, float& height);
  // The largest k = start - n * 0.001 (n >= 0) that `fits`, given that every k
  // below `bound` fits and none above; false when ten million steps do not reach it.
  template <typename Fits>
  static bool StepDown(float start, float bound, Fits fits, float& k);
  void Apply(float k);
  // The main camera (or "GUICamera" beside a perspective one) when none is set;
  // looked for again when fitting, as cameras join the scene only once enabled.
  void FindCamera();
};

// Fits the whole screen's width; a change of the height alone changes nothing.
class FitWidthToScreen : public FitToScreen {
 public:
  void Awake() override;
  void Update() override;
  void AdjustPositions() override;
};

}  // namespace layout
