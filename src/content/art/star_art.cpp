/*
 * Draws a five-pointed star at the asked size, filled when earned and dim otherwise, and keeps it
 * in the engine's resources. The name joins the state and the clamped size, so a repeated request
 * finds the same texture.
 */
#include "content/art/star_art.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/art/ui_art.h"
#include "content/art/ui_palette.h"
#include "content/board/cairo_texture.h"
#include "engine/core/engine.h"

namespace content::art {

eng::TexturePtr StarTexture(eng::Engine& e, int sizePx, bool earned) {
  sizePx = std::clamp(sizePx, 8, 1024);
  const std::string name = std::string("ui/star") + (earned ? "" : "Off") + std::to_string(sizePx);
  if (auto t = e.resources().Get<eng::Texture>(name)) return t;
  // Drawn when first shown: most stars wait in a closed dialog.
  auto t = std::make_shared<eng::Texture>(name, sizePx, sizePx, [sizePx, earned](std::vector<uint8_t>& rgba) {
    board::CairoCanvas canvas(sizePx, sizePx);
    cairo_t* cr = canvas.cr();
    // At 100 pixels the tips reach 46 from the centre and half the 4 pixel outline adds 2, inside
    // the edge at 50.
    const double c = sizePx / 2.0, outer = sizePx * 0.46, inner = outer * 0.45;
    for (int i = 0; i < 10; ++i) {
      // Starts straight up and alternates tip and notch every 36 degrees.
      const double r = i % 2 ? inner : outer, a = -M_PI / 2 + i * M_PI / 5;
      cairo_line_to(cr, c + r * std::cos(a), c + r * std::sin(a));
    }
    cairo_close_path(cr);
    // Round joins keep the outline from growing long spikes at the sharp tips.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (earned) {
      content::art::ui_art::SetColor(cr, content::art::ui_palette::kFocus);
      // Keeps the path for the stroke after the branches.
      cairo_fill_preserve(cr);
      content::art::ui_art::SetColor(cr, content::art::ui_palette::kRim);
    } else {
      content::art::ui_art::SetColor(cr, {0, 0, 0, 0.35f});
      cairo_fill_preserve(cr);
      content::art::ui_art::SetColor(cr, content::art::ui_palette::kRimDisabled);
    }
    cairo_set_line_width(cr, std::max(1.5, sizePx * 0.04));
    cairo_stroke(cr);
    canvas.CopyTo(rgba);
  });
  e.resources().Add<eng::Texture>(name, t);
  return t;
}

}  // namespace content::art
