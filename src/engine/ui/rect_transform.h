#pragma once
// The rectangle of a UI element, laid out inside its parent's rectangle (or the
// canvas) by anchors, pivot, position and size, in canvas units. It sits beside
// the object's Transform, whose local scale and z rotation apply about the pivot;
// the Transform's position is not used for UI elements.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class Canvas;
class GameObject;

// 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty).
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  // False when it collapses the plane (a zero scale).
  bool Invert(Affine2& out) const;
  static Affine2 Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine2 Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
  static Affine2 Rotate(float degrees);
  float scaleX() const { return Vec2(a, b).Length(); }
  float scaleY() const { return Vec2(c, d).Length(); }
};

class RectTransform : public Component {
 public:
  // Corners of the anchor box as fractions of the parent rectangle; equal min and
  // max anchor to a point, different ones stretch with the parent.
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  // The point of this rectangle (0..1) that anchoredPosition places, and that scale
  // and rotation turn about.
  Vec2 pivot{0.5f, 0.5f};
  // Pivot's offset from the anchor point (the pivot's spot in the anchor box).
  Vec2 anchoredPosition{0, 0};
  // Size beyond the anchor box (the whole size when the anchors meet).
  Vec2 sizeDelta{100, 100};

  // Stretches over the whole parent rectangle.
  void Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
  }

  // In canvas units, relative to the pivot (x = -pivot.x * width).
  Rect rect() const;
  Vec2 size() const {
    Rect r = rect();
    return {r.width, r.height};
  }
  // Corners in window pixels, bottom-left origin: lower-left, upper-left,
  // upper-right, lower-right.
  void GetScreenCorners(Vec2 (&out)[4]) const;
  // The box around the screen corners.
  Rect screenRect() const;
  // The canvas it is laid out on (null when none is above it).
  Canvas* canvas() const;
};

namespace ui {

// Where one element lies in its parent's rectangle (parent-local canvas units):
// the pivot's position and the size, anchors and an aspect-ratio fitter applied.
struct Placement {
  Vec2 pivotPosition;
  Vec2 size;
};
Placement Place(const RectTransform& rt, const Rect& parentRect);

// The root canvas on or above `o` (one whose own ancestors have none).
Canvas* RootCanvasOf(const GameObject* o);

// Layout of object `o`: its map from local units to window pixels and its local
// rectangle. Objects without a RectTransform take their parent's. False when no
// canvas is above it (the display is then used, at scale 1).
bool Resolve(const GameObject* o, Affine2& toPixels, Rect& rect);

// One step down the hierarchy: the child's map and rectangle from its parent's.
void Descend(const GameObject* child, const Affine2& parentToPixels, const Rect& parentRect, Affine2& toPixels,
             Rect& rect);

}  // namespace ui
}  // namespace eng
