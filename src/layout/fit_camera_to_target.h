#pragma once
// Widens a camera until a target box (the board, a menu's stage) fits the screen's
// width, and tells every object in the scene when it has refitted, so that screens
// and the top bar lay themselves out again. After any change of the screen's size
// it fits on five frames in a row, which lets the window and its safe area settle.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class Camera;
class GameObject;
}  // namespace eng

namespace layout {

class FitCameraToTarget : public eng::Component {
 public:
  static constexpr const char* kResizeMessage = "OnFitCameraToTargetResizeEvent";

  std::string xAxis = "x";
  std::string yAxis = "y";
  eng::Ref<eng::Camera> targetCamera;
  float originalCameraFOV = 0;
  float originalCameraOrthographicSize = 0;
  int lastScreenWidth = 0;
  int lastScreenHeight = 0;
  // The collider of this object marks the area: its centre +- its size (as set,
  // unscaled) along x is kept in view.
  eng::Ref<eng::GameObject> targetBounds;
  int countdownSinceChange = 5;
  float adjustedFOV = 0;
  float adjustedOrtographicSize = 0;
  eng::Vec3 lastTargetBoundsPos;
  bool shouldSendMessages = false;
  // Our addition: measure the fit against the safe area's width rather than the
  // whole view, so nothing the target holds ends up under a notch.
  bool keepInsideSafeArea = false;

  void Start() override;
  void Update() override;
  void AdjustPositions();

 private:
  // The target's left and right test points in viewport x (0 left edge, 1 right).
  void TestPoints(float& left, float& right) const;
};

}  // namespace layout
