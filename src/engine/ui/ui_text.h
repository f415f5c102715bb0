#pragma once
// A text label on a canvas, rasterised by the platform's text service at the size
// it has on screen and placed in the element's rectangle by its alignment.
#include <string>

#include "engine/render/text_cache.h"
#include "engine/render/text_service.h"
#include "engine/ui/ui_graphic.h"

namespace eng {

class UIText : public UIGraphic {
 public:
  std::string text;
  int fontSize = 14;  // canvas units
  FontStyle fontStyle = FontStyle::Normal;
  std::string font;  // empty: the default face
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1;
  bool wrap = true;  // break lines to fit the rectangle's width

  void DrawUI(ScreenBatch& out, const UIDrawContext& ctx) override;
  const TexturePtr& texture() const { return raster_.texture(); }

 private:
  TextRaster raster_;
};

}  // namespace eng
