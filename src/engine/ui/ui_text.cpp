#include "engine/ui/ui_text.h"

#include <algorithm>
#include <cmath>

namespace eng {

void UIText::DrawUI(ScreenBatch& out, const UIDrawContext& ctx) {
  if (text.empty() || fontSize <= 0) {
    raster_.Reset();
    return;
  }
  const Affine2& m = ctx.toPixels;
  float desired = float(fontSize) * m.scaleY();
  int current = raster_.texture() ? raster_.style().pixelSize : 0;
  int px = ChooseTextPixelSize(desired, current);
  if (px <= 0) return;
  // Element units per raster pixel.
  float unit = float(fontSize) / float(px);

  TextStyle style;
  style.font = font;
  style.pixelSize = px;
  style.fontStyle = fontStyle;
  static constexpr TextAlignment kAlign[3] = {TextAlignment::Left, TextAlignment::Center, TextAlignment::Right};
  style.alignment = kAlign[AnchorColumn(alignment)];
  style.lineSpacing = lineSpacing;
  style.wrapWidth = wrap && ctx.rect.width > 0 ? std::max(1, int(std::floor(ctx.rect.width / unit))) : 0;
  const TexturePtr& tex = raster_.Update(out.text(), text, style);
  if (!tex) return;

  const Rect& r = ctx.rect;
  float w = float(tex->width()) * unit, h = float(tex->height()) * unit;
  int col = AnchorColumn(alignment), row = AnchorRow(alignment);
  float x0 = col == 0 ? r.xMin() : col == 1 ? r.x + (r.width - w) / 2 : r.xMax() - w;
  float y1 = row == 0 ? r.yMax() : row == 1 ? r.y + (r.height + h) / 2 : r.yMin() + h;
  auto v = [&](float x, float y, float u, float t) { return ScreenVertex{m.Apply({x, y}), {u, t}, color}; };
  out.Quad(tex.get(), v(x0, y1, 0, 0), v(x0 + w, y1, 1, 0), v(x0 + w, y1 - h, 1, 1), v(x0, y1 - h, 0, 1));
}

}  // namespace eng
