/*
 * Widens a camera's view until the target's sides fit across the screen. Start records the
 * camera's original view, and Update refits after a display size change, calling AdjustPositions,
 * which widens step by step and asks TestPoints after each step. Start must run first, since every
 * fit begins from the values it stored.
 */
#include "layout/fit_camera_to_target.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/view/camera.h"
#include "engine/view/display.h"

namespace layout {

namespace {

// Ends the search even when no step makes the target fit; an orthographic size can grow by about
// 100 at most.
constexpr int kMaxSteps = 1000;
constexpr float kOrthographicStep = 0.1f;
constexpr float kFieldOfViewStep = 1;

// The size the target's box collider was given, 3D first.
eng::Vec3 TargetSize(const eng::GameObject& o) {
  if (auto* b = o.GetComponent<eng::BoxCollider>()) return b->size;
  if (auto* b = o.GetComponent<eng::BoxCollider2D>()) return {b->size.x, b->size.y, 0};
  // Without a collider the size is zero, so both tested points fall on the target's centre.
  return {};
}

}  // namespace

void FitCameraToTarget::Start() {
  eng::Camera* cam = targetCamera.get();
  if (eng::GameObject* t = targetBounds.get()) lastTargetBoundsPos = t->transform().position();
  if (!cam) return;
  originalCameraFOV = adjustedFOV = cam->fieldOfView;
  originalCameraOrthographicSize = adjustedOrtographicSize = cam->orthographicSize;
}

void FitCameraToTarget::Update() {
  const eng::Display& d = eng::Engine::Get().display();
  // The fit runs on five updates in a row, this one included, because AdjustPositions stores the
  // new size and the countdown then runs out undisturbed.
  if (d.width() != lastScreenWidth || d.height() != lastScreenHeight) countdownSinceChange = 5;
  if (countdownSinceChange > 0) {
    --countdownSinceChange;
    AdjustPositions();
    if (shouldSendMessages) eng::Engine::Get().SendMessageToAll(kResizeMessage);
  }
  eng::Camera* cam = targetCamera.get();
  eng::GameObject* target = targetBounds.get();
  if (!cam || !target) return;
  const eng::Vec3 p = target->transform().position();
  const eng::Vec3 moved = p - lastTargetBoundsPos;
  // The squared distance is compared, so moves shorter than about 0.00001 units count as none.
  if (cam->fieldOfView == adjustedFOV && cam->orthographicSize == adjustedOrtographicSize &&
      eng::Vec3::Dot(moved, moved) < 1e-10f)
    return;
  // Someone else moved the target or changed the camera: take that as the new state.
  lastTargetBoundsPos = p;
  adjustedFOV = cam->fieldOfView;
  adjustedOrtographicSize = cam->orthographicSize;
}

// Gives the horizontal positions of the target's two sides, where 0 to 1 is inside. Both
// references must be set, which AdjustPositions checks before calling.
void FitCameraToTarget::TestPoints(float& left, float& right) const {
  const eng::Camera& cam = *targetCamera.get();
  const eng::GameObject& target = *targetBounds.get();
  const eng::Vec3 p = target.transform().position();
  const eng::Vec3 s = TargetSize(target);
  left = cam.WorldToViewportPoint({p.x - s.x, 0, p.z}).x;
  right = cam.WorldToViewportPoint({p.x + s.x, 0, p.z}).x;
  if (!keepInsideSafeArea) return;
  const eng::Display& d = eng::Engine::Get().display();
  const eng::Rect safe = d.safeArea();
  const eng::Rect view = cam.pixelRect();
  // An empty rectangle leaves plain viewport values and avoids dividing by zero.
  if (safe.width <= 0 || view.width <= 0) return;
  // Viewport x to the safe area's own 0..1.
  auto toSafe = [&](float vx) { return (view.x + vx * view.width - safe.xMin()) / safe.width; };
  left = toSafe(left);
  right = toSafe(right);
}

void FitCameraToTarget::AdjustPositions() {
  const eng::Display& d = eng::Engine::Get().display();
  lastScreenWidth = d.width();
  lastScreenHeight = d.height();
  eng::Camera* cam = targetCamera.get();
  eng::GameObject* target = targetBounds.get();
  if (!cam || !target) return;
  // The loop below can only widen, so starting from the original view lets the camera narrow again
  // when the screen gets wider.
  cam->fieldOfView = originalCameraFOV;
  cam->orthographicSize = originalCameraOrthographicSize;
  float left = 0, right = 0;
  TestPoints(left, right);
  if (!(right < 1 && left > 0)) {
    for (int step = 0; step < kMaxSteps; ++step) {
      if (cam->orthographic) cam->orthographicSize += kOrthographicStep;
      else cam->fieldOfView += kFieldOfViewStep;
      TestPoints(left, right);
      if (!(right > 1) && !(left < 0)) break;
    }
  }
  adjustedFOV = cam->fieldOfView;
  lastTargetBoundsPos = target->transform().position();
}

}  // namespace layout
