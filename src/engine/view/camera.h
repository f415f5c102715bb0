#pragma once
// Cameras look along their local +z. Screen and viewport coordinates have their
// origin at the bottom-left, y up; screen points are in pixels of the display.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

enum class CameraClear { SolidColor, DepthOnly, Nothing };

class Camera : public Component {
 public:
  bool orthographic = true;
  float orthographicSize = 5;  // half the view's height in world units
  float fieldOfView = 60;      // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Rect rect{0, 0, 1, 1};  // viewport on the display, 0..1
  float depth = 0;        // higher draws later (on top) and gets the pointer first
  CameraClear clearFlags = CameraClear::SolidColor;
  Color backgroundColor{0.1f, 0.1f, 0.12f, 1};
  int cullingMask = ~0;

  void OnEnable() override;
  void OnDisable() override;

  // The camera tagged "MainCamera", else the first enabled camera.
  static Camera* main();

  Rect pixelRect() const;
  float pixelHeight() const { return pixelRect().height; }
  float aspect() const;
  Mat4 worldToCameraMatrix() const;
  Mat4 projectionMatrix() const;

  // z of a screen or viewport point is the distance along the camera's forward.
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 ScreenToViewportPoint(Vec3 screen) const;
  Vec3 ViewportToScreenPoint(Vec3 viewport) const;
  Ray ViewportPointToRay(Vec3 viewport) const;
  Ray ScreenPointToRay(Vec3 screen) const;
};

// The enabled cameras on active objects, in the order they were enabled.
class CameraSystem {
 public:
  const std::vector<Camera*>& all() const { return cameras_; }
  // Lowest depth first: the drawing order.
  std::vector<Camera*> ByDepth() const;
  void Add(Camera* c);
  void Remove(Camera* c);

 private:
  std::vector<Camera*> cameras_;
};

}  // namespace eng
