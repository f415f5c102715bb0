#include "engine/input/pointer_router.h"

#include <algorithm>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/physics/physics.h"
#include "engine/ui/event_system.h"
#include "engine/ui/immediate_gui.h"
#include "engine/view/camera.h"

namespace eng {
namespace {

void Deliver(GameObject* o, void (Component::*step)()) {
  if (!o || o->isDestroyed() || !o->activeInHierarchy()) return;
  // Handlers may add, remove, disable or destroy components and objects.
  std::vector<Ref<Component>> list;
  for (Component* c : o->GetComponents<Component>()) list.emplace_back(c);
  for (auto& r : list) {
    Component* c = r.get();
    if (!c || o->isDestroyed() || !c->isActiveAndEnabled()) continue;
    (c->*step)();
  }
}

}  // namespace

bool PointerRouter::PastDragThreshold(Engine& e, Vec2 now) const {
  const EventSystem* events = e.FindObjectOfType<EventSystem>();
  const float threshold = float(events ? events->pixelDragThreshold : EventSystem::kDefaultPixelDragThreshold);
  return (now - pressPosition_).Length() >= threshold;
}

GameObject* PointerRouter::Cast(Engine& e, Vec2 screen, RaycastHit& hit, bool& isCollider) const {
  isCollider = false;
  // The immediate-mode GUI lies over everything.
  if (e.gui().Covers(screen)) return nullptr;
  if (GameObject* ui = EventSystem::RaycastUI(e, screen, nullptr)) return ui;
  // Highest depth first; among equal depths the one drawn last (on top) first.
  std::vector<Camera*> cams = e.cameras().ByDepth();
  for (auto it = cams.rbegin(); it != cams.rend(); ++it) {
    Camera* cam = *it;
    if (!cam->isActiveAndEnabled() || !cam->pixelRect().Contains(screen)) continue;
    Ray ray = cam->ScreenPointToRay(Vec3{screen.x, screen.y, 0});
    // The ray starts on the near plane and reaches as far as the far plane.
    const Vec3 forward = cam->transform().forward();
    float along = std::max(Vec3::Dot(ray.direction, forward), 1e-6f);
    float reach = std::max(0.0f, cam->farClipPlane - cam->nearClipPlane) / along;
    bool found = e.physics().Raycast(ray, hit, reach, unsigned(cam->cullingMask));
    float canvasDistance = 0;
    if (GameObject* ui = EventSystem::RaycastUI(e, screen, cam, &canvasDistance)) {
      // A canvas over a camera lies at its plane distance along the view.
      if (!found || canvasDistance <= Vec3::Dot(hit.point - cam->transform().position(), forward)) return ui;
    }
    if (found) {
      isCollider = true;
      return hit.gameObject;
    }
  }
  return nullptr;
}

void PointerRouter::Process(Engine& e) {
  Input& in = e.input();
  RaycastHit hit;
  bool isCollider = false;
  GameObject* over = in.hasPointer() ? Cast(e, in.mousePosition(), hit, isCollider) : nullptr;
  over_ = over;
  hasHit_ = isCollider;
  if (isCollider) {
    hitCollider_ = hit.collider;
    hitPoint_ = hit.point;
    hitNormal_ = hit.normal;
    hitDistance_ = hit.distance;
  } else {
    hitCollider_.reset();
  }

  if (in.GetMouseButtonDown(0)) {
    pressedObject_ = over;
    pressPosition_ = in.mousePosition();
    pressedCanvasElement_ = over && !isCollider;
    dragging_ = false;
    Deliver(over, &Component::OnPointerDown);
  } else if (in.GetMouseButtonUp(0)) {
    // Cleared before the calls, so handlers see no press in progress.
    GameObject* target = pressedObject_.get();
    bool overPressed = target && target == over;
    pressedObject_.reset();
    Deliver(target, &Component::OnPointerUp);
    if (overPressed) Deliver(target, &Component::OnPointerUpAsButton);
  } else if (in.GetMouseButton(0)) {
    if (!dragging_) dragging_ = !pressedCanvasElement_ || PastDragThreshold(e, in.mousePosition());
    if (dragging_) Deliver(pressedObject_.get(), &Component::OnPointerDrag);
  }

  // The object under the pointer; a lifted finger is over nothing.
  GameObject* now = over;
  if (in.pointerIsTouch() && !in.GetMouseButton(0)) now = nullptr;
  if (hoveredObject_.get() != now) {
    GameObject* left = hoveredObject_.get();
    hoveredObject_ = now;
    Deliver(left, &Component::OnPointerExit);
  }
}

bool PointerRouter::CurrentHit(RaycastHit& hit) const {
  Collider* c = hitCollider_.get();
  if (!hasHit_ || !c || c->gameObject()->isDestroyed()) return false;
  hit.point = hitPoint_;
  hit.normal = hitNormal_;
  hit.distance = hitDistance_;
  hit.collider = c;
  hit.gameObject = c->gameObject();
  return true;
}

}  // namespace eng
