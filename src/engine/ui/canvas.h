#pragma once
// A UI canvas: the root of a tree of UI elements drawn straight in window pixels,
// either over everything (overlay) or over one camera's view at a distance, where
// it is sorted with that camera's renderers as one piece. Elements draw in
// hierarchy order, later children on top.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/screen_layer.h"
#include "engine/ui/rect_transform.h"
#include "engine/view/camera.h"

namespace eng {

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas : public Component, public ScreenLayer {
 public:
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  // Camera mode: the camera it lies over (without one it draws as an overlay).
  Ref<Camera> worldCamera;
  float planeDistance = 100;
  int sortingOrder = 0;

  void OnEnable() override;
  void OnDisable() override;

  // Canvas units to pixels: the CanvasScaler's factor on this object, else 1.
  float scaleFactor() const;
  // The window pixels it covers (bottom-left origin): the display, or its camera's view.
  Rect pixelRect() const;
  // Its size in canvas units.
  Vec2 size() const;
  // Canvas units to window pixels.
  Affine2 toPixels() const;
  float referencePixelsPerUnit() const;
  bool isRootCanvas() const;

  // Calls fn(object, toPixels, rect) for the canvas object and every active
  // object below it, in drawing order (parents before children, children in order).
  template <typename F>
  void ForEachElement(F&& fn) const;

  // ScreenLayer
  Camera* layerCamera() const override;
  float layerDistance() const override { return planeDistance; }
  int layerOrder() const override { return sortingOrder; }
  bool layerVisible() const override;
  void DrawLayer(ScreenBatch& out) override;

 private:
  template <typename F>
  static void Walk(const GameObject* o, const Affine2& m, const Rect& r, F& fn);
};

enum class CanvasScaleMode {
  ConstantPixelSize,    // scaleFactor as set
  ScaleWithScreenSize,  // from the reference resolution and the screen's size
};
enum class ScreenMatchMode {
  MatchWidthOrHeight,  // blend of the width and height ratios by matchWidthOrHeight
  Expand,              // the smaller ratio: the whole reference fits
  Shrink,              // the larger ratio: the reference covers the screen
};

// Sets the scale of the canvas on the same object.
class CanvasScaler : public Component {
 public:
  CanvasScaleMode uiScaleMode = CanvasScaleMode::ConstantPixelSize;
  float scaleFactor = 1;
  Vec2 referenceResolution{800, 600};
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  // 0 follows the width ratio, 1 the height ratio, between blends them (in log space).
  float matchWidthOrHeight = 0;
  // Sprite pixels per canvas unit are sprite pixelsPerUnit / this.
  float referencePixelsPerUnit = 100;

  // The factor for a canvas of `screenSize` pixels.
  float ScaleFactorFor(Vec2 screenSize) const;
};

// A new object under `parent` (or at the top) with a canvas of `sortingOrder` and
// a scaler that fits a layout drawn for `referenceResolution` to the window,
// following its width and its height alike.
GameObject* CreateScaledCanvas(Engine& engine, std::string name, GameObject* parent, int sortingOrder,
                               Vec2 referenceResolution);

template <typename F>
void Canvas::Walk(const GameObject* o, const Affine2& m, const Rect& r, F& fn) {
  for (size_t i = 0; i < o->children().size(); ++i) {
    const GameObject* ch = o->children()[i].get();
    if (!ch->activeInHierarchy() || ch->isDestroyed()) continue;
    Affine2 cm;
    Rect cr;
    ui::Descend(ch, m, r, cm, cr);
    fn(const_cast<GameObject*>(ch), cm, cr);
    Walk(ch, cm, cr, fn);
  }
}

template <typename F>
void Canvas::ForEachElement(F&& fn) const {
  Affine2 m = toPixels();
  Vec2 s = size();
  Rect r(0, 0, s.x, s.y);
  fn(gameObject(), m, r);
  Walk(gameObject(), m, r, fn);
}

}  // namespace eng
