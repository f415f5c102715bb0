/*
 * Works out where a UI element lies by going up to the root canvas and then composing maps and
 * rectangles back down, one Descend per object. Place does the layout within the parent's
 * rectangle, and Descend adds the Transform's scale and z rotation about the pivot. The canvas
 * walk uses the same Descend, so drawing, hit tests and the corner queries here agree. Each query
 * repeats the whole climb, as no result is kept.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/ratio_fitter.h"
#include "engine/ui/canvas.h"
#include "engine/view/display.h"

namespace eng {

bool Affine2::Invert(Affine2& out) const {
  float det = a * d - b * c;
  // Written as a negated comparison so that a NaN determinant fails as well; out is then left
  // untouched.
  if (!(std::fabs(det) > 1e-12f)) return false;
  float id = 1 / det;
  out.a = d * id;
  out.b = -b * id;
  out.c = -c * id;
  out.d = a * id;
  // Uses the inverse's linear part, so it must follow the four lines above. They write out while
  // still reading this map, so out must be a different object.
  out.tx = -(out.a * tx + out.c * ty);
  out.ty = -(out.b * tx + out.d * ty);
  return true;
}

Affine2 Affine2::Rotate(float degrees) {
  float r = degrees * kDeg2Rad, cs = std::cos(r), sn = std::sin(r);
  return {cs, sn, -sn, cs, 0, 0};
}

namespace ui {

Placement Place(const RectTransform& rt, const Rect& p) {
  Vec2 aMin = rt.anchorMin, aMax = rt.anchorMax, pos = rt.anchoredPosition;
  // In a parent 800 wide, anchors 0 to 1 with a sizeDelta of -20 give 780; anchors that meet give
  // sizeDelta itself.
  Vec2 size{p.width * (aMax.x - aMin.x) + rt.sizeDelta.x, p.height * (aMax.y - aMin.y) + rt.sizeDelta.y};
  auto* fitter = rt.gameObject()->GetComponent<AspectRatioFitter>();
  // The ratio must be positive because some modes divide by it.
  if (fitter && fitter->enabled() && fitter->aspectMode != AspectMode::None && fitter->aspectRatio > 0) {
    float ratio = fitter->aspectRatio;
    switch (fitter->aspectMode) {
      case AspectMode::WidthControlsHeight: size.y = size.x / ratio; break;
      case AspectMode::HeightControlsWidth: size.x = size.y * ratio; break;
      case AspectMode::FitInParent:
      case AspectMode::EnvelopeParent: {
        // Centred on the parent at the pivot, whatever the anchors say.
        aMin = {0, 0};
        aMax = {1, 1};
        pos = {0, 0};
        bool wider = p.height > 0 && p.width / p.height > ratio;
        bool byHeight = fitter->aspectMode == AspectMode::FitInParent ? wider : !wider;
        // With a ratio of 1 in an 800 x 400 parent, fitting takes the height and gives 400 x 400;
        // enveloping takes the width and gives 800 x 800.
        size = byHeight ? Vec2{p.height * ratio, p.height} : Vec2{p.width, p.width / ratio};
        break;
      }
      case AspectMode::None: break;
    }
  }
  // The anchor point the pivot is placed from: the pivot's spot inside the anchor box.
  Vec2 lo{p.x + aMin.x * p.width, p.y + aMin.y * p.height};
  Vec2 hi{p.x + aMax.x * p.width, p.y + aMax.y * p.height};
  // Anchors 0.25 to 0.75 in a parent spanning 0 to 800 make a box from 200 to 600; a pivot of 0.5
  // puts the point at 400.
  Vec2 ref{lo.x + (hi.x - lo.x) * rt.pivot.x, lo.y + (hi.y - lo.y) * rt.pivot.y};
  return {ref + pos, size};
}

Canvas* RootCanvasOf(const GameObject* o) {
  Canvas* found = nullptr;
  // Does not stop at the first canvas: the last one found is the topmost, which is the root.
  for (; o; o = o->parent())
    if (auto* c = o->GetComponent<Canvas>()) found = c;
  return found;
}

void Descend(const GameObject* child, const Affine2& parentToPixels, const Rect& parentRect, Affine2& toPixels,
             Rect& rect) {
  auto* rt = child->GetComponent<RectTransform>();
  if (!rt) {
    // The object's own Transform scale and rotation have no effect in this case.
    toPixels = parentToPixels;
    rect = parentRect;
    return;
  }
  Placement pl = Place(*rt, parentRect);
  const Transform& t = child->transform();
  Vec3 s = t.localScale();
  // Applied right to left: scale, rotate, then move to the pivot position. Another order would
  // shear the element or swing it about the wrong point.
  Affine2 local = Affine2::Translate(pl.pivotPosition) * Affine2::Rotate(t.localEulerAngles().z) *
                  Affine2::Scale({s.x, s.y});
  toPixels = parentToPixels * local;
  // The pivot is the local origin, so a width of 100 with pivot 0.5 starts at x = -50. Children
  // are placed in these same coordinates.
  rect = Rect(-rt->pivot.x * pl.size.x, -rt->pivot.y * pl.size.y, pl.size.x, pl.size.y);
}

bool Resolve(const GameObject* o, Affine2& toPixels, Rect& rect) {
  if (!o) return false;
  // A nested canvas does not end the climb; it is laid out like an ordinary element.
  if (auto* c = o->GetComponent<Canvas>(); c && c->isRootCanvas()) {
    toPixels = c->toPixels();
    Vec2 s = c->size();
    rect = Rect(0, 0, s.x, s.y);
    return true;
  }
  Affine2 pm;
  Rect pr;
  bool found = false;
  if (o->parent()) {
    // The result tells whether a root canvas was met; the layout below is filled in either way.
    found = Resolve(o->parent(), pm, pr);
  } else {
    // No canvas above: the display at one pixel per unit.
    const Display& d = o->engine().display();
    pm = Affine2{};
    pr = Rect(0, 0, float(d.width()), float(d.height()));
  }
  Descend(o, pm, pr, toPixels, rect);
  return found;
}

}  // namespace ui

Rect RectTransform::rect() const {
  Affine2 m;
  Rect r;
  ui::Resolve(gameObject(), m, r);
  return r;
}

void RectTransform::GetScreenCorners(Vec2 (&out)[4]) const {
  Affine2 m;
  Rect r;
  ui::Resolve(gameObject(), m, r);
  out[0] = m.Apply({r.xMin(), r.yMin()});
  out[1] = m.Apply({r.xMin(), r.yMax()});
  out[2] = m.Apply({r.xMax(), r.yMax()});
  out[3] = m.Apply({r.xMax(), r.yMin()});
}

Rect RectTransform::screenRect() const {
  Vec2 c[4];
  GetScreenCorners(c);
  // Rotation or negative scale can put any corner outermost, so all four are compared. A 100 x 100
  // square turned 45 degrees needs a box about 141 wide.
  float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x}), x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
  float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y}), y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

Canvas* RectTransform::canvas() const { return ui::RootCanvasOf(gameObject()); }

}  // namespace eng
