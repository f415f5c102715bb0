#pragma once
// An image on a canvas: a sprite (or a whole texture) stretched over the element's
// rectangle, repeated across it, or partly shown by a fill amount.
#include "engine/render/sprite.h"
#include "engine/ui/ui_graphic.h"

namespace eng {

enum class ImageType {
  Simple,  // stretched over the rectangle
  Tiled,   // copies at the sprite's own size, from the lower-left corner
  Filled,  // the part given by fillAmount and fillMethod
};
enum class FillMethod { Horizontal, Vertical, Radial360 };
// fillOrigin values per method.
enum FillOrigin : int {
  kFillLeft = 0, kFillRight = 1,            // horizontal
  kFillBottom = 0, kFillTop = 1,            // vertical
  kRadialBottom = 0, kRadialRight = 1, kRadialTop = 2, kRadialLeft = 3,  // radial
};

class UIImage : public UIGraphic {
 public:
  SpritePtr sprite;
  TexturePtr texture;  // used when there is no sprite; neither: a plain colour
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  bool fillClockwise = true;
  float fillAmount = 1;        // 0..1
  bool preserveAspect = false;  // simple images keep the sprite's shape, centred

  void DrawUI(ScreenBatch& out, const UIDrawContext& ctx) override;
};

}  // namespace eng
