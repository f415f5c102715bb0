#include "engine/view/camera.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/view/display.h"

namespace eng {

void Camera::OnEnable() { engine().cameras().Add(this); }
void Camera::OnDisable() { engine().cameras().Remove(this); }

Camera* Camera::main() {
  Engine& e = Engine::Get();
  Camera* first = nullptr;
  for (Camera* c : e.cameras().all()) {
    if (c->gameObject()->CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

Rect Camera::pixelRect() const {
  const Display& d = engine().display();
  float w = float(d.width()), h = float(d.height());
  float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
  float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
  return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

float Camera::aspect() const {
  Rect r = pixelRect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

Mat4 Camera::worldToCameraMatrix() const {
  // The inverse of the camera's placement without its scale.
  const Transform& t = transform();
  return (Mat4::Translate(t.position()) * Mat4::Rotate(t.rotation())).Inverse();
}

Mat4 Camera::projectionMatrix() const {
  if (orthographic) {
    float h = orthographicSize, w = orthographicSize * aspect();
    return Mat4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return Mat4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  Vec3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
  Vec4 clip = projectionMatrix() * Vec4(view, 1);
  float w = orthographic ? 1.0f : clip.w;
  if (std::fabs(w) < 1e-12f) w = 1e-12f;
  return {(clip.x / w + 1) * 0.5f, (clip.y / w + 1) * 0.5f, view.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 vp) const {
  float nx = vp.x * 2 - 1, ny = vp.y * 2 - 1;
  Vec3 view;
  if (orthographic) {
    view = {nx * orthographicSize * aspect(), ny * orthographicSize, vp.z};
  } else {
    float t = std::tan(fieldOfView * kDeg2Rad * 0.5f);
    view = {nx * t * aspect() * vp.z, ny * t * vp.z, vp.z};
  }
  const Transform& tr = transform();
  return tr.position() + tr.rotation() * view;
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
  Rect r = pixelRect();
  return {r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0, s.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 v) const {
  Rect r = pixelRect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
Vec3 Camera::ScreenToWorldPoint(Vec3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Ray Camera::ViewportPointToRay(Vec3 vp) const {
  const Transform& tr = transform();
  if (orthographic) {
    Vec3 origin = ViewportToWorldPoint({vp.x, vp.y, nearClipPlane});
    return Ray(origin, tr.forward());
  }
  Vec3 nearPt = ViewportToWorldPoint({vp.x, vp.y, nearClipPlane});
  return Ray(nearPt, nearPt - tr.position());
}

Ray Camera::ScreenPointToRay(Vec3 s) const { return ViewportPointToRay(ScreenToViewportPoint(s)); }

std::vector<Camera*> CameraSystem::ByDepth() const {
  std::vector<Camera*> out = cameras_;
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return out;
}

void CameraSystem::Add(Camera* c) {
  if (std::find(cameras_.begin(), cameras_.end(), c) == cameras_.end()) cameras_.push_back(c);
}
void CameraSystem::Remove(Camera* c) { std::erase(cameras_, c); }

}  // namespace eng
