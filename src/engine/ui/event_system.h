#pragma once
// Settings of the UI's pointer handling, and the UI element under a screen point.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class Camera;
class Engine;
class GameObject;

class EventSystem : public Component {
 public:
  static constexpr int kDefaultPixelDragThreshold = 10;
  // Pixels a pointer must move while held before it counts as a drag.
  int pixelDragThreshold = kDefaultPixelDragThreshold;

  // The first active one in the loaded screens, or null.
  static EventSystem* current();
  // The topmost UI graphic that catches pointers (raycastTarget) under a window
  // pixel (bottom-left origin), over all canvases; null when there is none.
  static GameObject* RaycastUI(Vec2 screenPoint);
  // As above over the canvases drawn over `camera` only (null: the overlay
  // canvases); `distance` gets the hit canvas's plane distance.
  static GameObject* RaycastUI(Engine& e, Vec2 screenPoint, const Camera* camera, float* distance = nullptr);
};

}  // namespace eng
