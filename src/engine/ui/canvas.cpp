/*
 * Keeps an enabled canvas in the render system's list of layers and draws its tree by handing each
 * active graphic its map and rectangle. Measurements build on each other: the camera or display
 * gives the pixel rectangle, the scaler turns that into a factor, and size and toPixels follow
 * from both. None of it is stored, so a resized window or an edited scaler counts from the next
 * call.
 */
#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_graphic.h"
#include "engine/view/display.h"

namespace eng {

void Canvas::OnEnable() { engine().render().Add(static_cast<ScreenLayer*>(this)); }
void Canvas::OnDisable() { engine().render().Remove(static_cast<ScreenLayer*>(this)); }

Camera* Canvas::layerCamera() const {
  if (renderMode != CanvasRenderMode::ScreenSpaceCamera) return nullptr;
  Camera* c = worldCamera.get();
  // A camera that is gone or inactive counts as none, so the canvas falls back to being an overlay
  // sized by the display.
  return c && c->isActiveAndEnabled() ? c : nullptr;
}

Rect Canvas::pixelRect() const {
  if (Camera* c = layerCamera()) return c->pixelRect();
  const Display& d = engine().display();
  return Rect(0, 0, float(d.width()), float(d.height()));
}

float Canvas::scaleFactor() const {
  auto* scaler = gameObject()->GetComponent<CanvasScaler>();
  if (!scaler || !scaler->enabled()) return 1;
  Rect r = pixelRect();
  return scaler->ScaleFactorFor({r.width, r.height});
}

float Canvas::referencePixelsPerUnit() const {
  auto* scaler = gameObject()->GetComponent<CanvasScaler>();
  return scaler && scaler->referencePixelsPerUnit > 0 ? scaler->referencePixelsPerUnit : 100;
}

Vec2 Canvas::size() const {
  Rect r = pixelRect();
  float s = scaleFactor();
  // At 1600 x 1200 pixels and a factor of 2 the layout sees 800 x 600 units.
  return {r.width / s, r.height / s};
}

Affine2 Canvas::toPixels() const {
  Rect r = pixelRect();
  float s = scaleFactor();
  // The right-hand map applies first: units are scaled to pixels, then moved to the view's corner.
  return Affine2::Translate({r.x, r.y}) * Affine2::Scale({s, s});
}

bool Canvas::isRootCanvas() const {
  // The search starts at the parent and ignores whether a canvas found there is enabled.
  for (const GameObject* o = gameObject()->parent(); o; o = o->parent())
    if (o->GetComponent<Canvas>()) return false;
  return true;
}

// A nested canvas must not show as a layer, because the root's walk already reaches its elements
// and they would draw twice.
bool Canvas::layerVisible() const { return isActiveAndEnabled() && !gameObject()->isDestroyed() && isRootCanvas(); }

void Canvas::DrawLayer(ScreenBatch& out) {
  UIDrawContext ctx;
  ctx.referencePixelsPerUnit = referencePixelsPerUnit();
  ForEachElement([&](GameObject* o, const Affine2& m, const Rect& r) {
    for (auto& c : o->components()) {
      auto* g = dynamic_cast<UIGraphic*>(c.get());
      if (!g || !g->isActiveAndEnabled()) continue;
      ctx.toPixels = m;
      ctx.rect = r;
      g->DrawUI(out, ctx);
    }
  });
}

float CanvasScaler::ScaleFactorFor(Vec2 screen) const {
  float f = 1;
  if (uiScaleMode == CanvasScaleMode::ConstantPixelSize) {
    f = scaleFactor;
  } else if (referenceResolution.x > 0 && referenceResolution.y > 0 && screen.x > 0 && screen.y > 0) {
    float rw = screen.x / referenceResolution.x, rh = screen.y / referenceResolution.y;
    switch (screenMatchMode) {
      case ScreenMatchMode::MatchWidthOrHeight: {
        // Blended in log space, so 0.5 between a 2x and a 0.5x ratio gives 1.
        float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
        // Both ratios are above 0 here, so the logarithms are finite. Ratios of 2 and 1 at t = 0.5
        // give 2^0.5, about 1.41.
        f = std::exp2(std::log2(rw) * (1 - t) + std::log2(rh) * t);
        break;
      }
      case ScreenMatchMode::Expand: f = std::min(rw, rh); break;
      case ScreenMatchMode::Shrink: f = std::max(rw, rh); break;
    }
  }
  // Callers divide by this factor, so a zero, negative, tiny or non-finite one becomes 1.
  return std::isfinite(f) && f > 1e-4f ? f : 1;
}

GameObject* CreateScaledCanvas(Engine& engine, std::string name, GameObject* parent, int sortingOrder,
                               Vec2 referenceResolution) {
  GameObject* o = engine.CreateObject(std::move(name), parent);
  o->AddComponent<RectTransform>();
  o->AddComponent<Canvas>()->sortingOrder = sortingOrder;
  auto* scaler = o->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
  scaler->referenceResolution = referenceResolution;
  scaler->matchWidthOrHeight = 0.5f;
  return o;
}

}  // namespace eng
