#pragma once
// Finishes the camera's fit for one screen when the camera fitter reports it: keeps
// the stage's height inside the safe area (below the top bar, when there is one),
// and centres the stage in the safe area, so a cut-out on one side pushes it the
// other way. The width was already fitted by the FitCameraToTarget on this object,
// which must come before this component so the two run in that order.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class Camera;
class GameObject;
}  // namespace eng

namespace content {

class StageView : public eng::Component {
 public:
  // The area to show whole, in world units.
  eng::Rect stage{-8, -4.5f, 16, 9};
  // The camera of a bar along the top of the safe area and the bar's height in
  // its world units: that much of the safe area is kept for it.
  eng::Ref<eng::Camera> barCamera;
  // Found by this name when not set (the bar may be made after the stage).
  std::string barCameraName;
  float barHeight = 0;
  // Part of the view's height the stage may be lifted off the safe bottom on
  // windows taller than it needs (where a thumb reaches); 0 centres it.
  float thumbLift = 0;
  // Kept centred on the view (its own z kept): a backdrop that must cover it.
  eng::Ref<eng::GameObject> backdrop;

  StageView();
  void Place();
};

// Keeps `stage` whole inside the safe area on every window: gives `bounds` a box
// over the stage for the camera fitter to keep in view (a measure only: it takes
// no clicks), and puts the fitter and a stage view on the camera's object.
StageView* FitCameraToStage(eng::Camera* cam, eng::GameObject* bounds, const eng::Rect& stage);

// Refits the FitToScreen (or FitWidthToScreen) on its object whenever the camera
// fitter reports, since the camera it measures with may still be settling after
// the frame on which the screen changed size.
class RefitOnResize : public eng::Component {
 public:
  RefitOnResize();
};

}  // namespace content
