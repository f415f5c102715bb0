/*
 * Paints a chart of scores, with a scale at the left and a legend below, and hands it out as a
 * cached texture. ResultChartTexture clamps the size, looks the picture up under a name made from
 * its contents, and otherwise registers a texture whose callback runs Draw. Draw asks
 * ChartScaleTop for the scale, fixes the plot's edges from the label and marker sizes, then paints
 * grid, bars and legend in that order. The helpers share one cairo context, so colours, line
 * settings and font size left by one call carry over to the next.
 */
#include "content/art/result_chart_art.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/art/ui_art.h"
#include "content/art/ui_palette.h"
#include "content/board/cairo_texture.h"
#include "engine/core/engine.h"
#include "engine/text/translation.h"

namespace content::art {
namespace {

namespace pal = ui_palette;
using ui_art::SetColor;

// Text fitted to a width: drawn smaller when it would not fit. Returns its width.
double FitText(cairo_t* cr, const std::string& text, double size, double maxWidth) {
  return ui_art::FitFontSize(cr, text, size, maxWidth, true).x_advance;
}

// Lays down the path and leaves colour and fill to the caller. Ten points, 36 degrees apart from
// straight up, alternate between r and 0.45 r. The first cairo_line_to acts as a move because the
// fill in WonBar has emptied the path.
void Star(cairo_t* cr, double cx, double cy, double r) {
  for (int i = 0; i < 10; ++i) {
    const double rr = i % 2 ? r * 0.45 : r, a = -M_PI / 2 + i * M_PI / 5;
    cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
  }
  cairo_close_path(cr);
}

// Strokes in the source colour already set, so the caller picks it first; r is half the cross's
// width.
void Cross(cairo_t* cr, double cx, double cy, double r, double line) {
  cairo_set_line_width(cr, line);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, cx - r, cy - r);
  cairo_line_to(cr, cx + r, cy + r);
  cairo_move_to(cr, cx + r, cy - r);
  cairo_line_to(cr, cx - r, cy + r);
  cairo_stroke(cr);
}

void WonBar(cairo_t* cr, double x, double y, double w, double h) {
  // Half the height caps the corner radius, so the corners of a low stub do not overlap.
  board::RoundedRect(cr, x, y, w, h, std::min(w * 0.3, h / 2));
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
  cairo_pattern_add_color_stop_rgb(g, 0, pal::kFocusGlow.r, pal::kFocusGlow.g, pal::kFocusGlow.b);
  cairo_pattern_add_color_stop_rgb(g, 1, pal::kFocus.r * 0.8, pal::kFocus.g * 0.7, pal::kFocus.b);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void LostBar(cairo_t* cr, double x, double y, double w, double h, double line) {
  board::RoundedRect(cr, x + line / 2, y + line / 2, w - line, h - line, std::min(w * 0.2, h / 2));
  SetColor(cr, {0, 0, 0, 0.3f});
  cairo_fill_preserve(cr);
  // Hatching inside the outline.
  cairo_save(cr);
  // The clip ends with the restore below; without that pair it would also cut off whatever is
  // drawn next.
  cairo_clip_preserve(cr);
  SetColor(cr, {pal::kInkDisabled.r, pal::kInkDisabled.g, pal::kInkDisabled.b, 0.55f});
  cairo_set_line_width(cr, std::max(1.0, line * 0.7));
  // The strokes rise at 45 degrees, so d runs past h by w to reach the bottom right corner. The
  // least step of 4 pixels keeps narrow bars from filling solid: a bar 20 wide has strokes 9
  // apart, one 6 wide has them 4 apart.
  const double step = std::max(4.0, w * 0.45);
  for (double d = -w; d < h + w; d += step) {
    cairo_move_to(cr, x, y + d);
    cairo_line_to(cr, x + w, y + d - w);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
  SetColor(cr, pal::kInkDisabled);
  cairo_set_line_width(cr, line);
  cairo_stroke(cr);
}

void Draw(cairo_t* cr, const std::vector<ChartBar>& bars, int slots, int W, int H) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  // Sizes follow the height: at 300 pixels the margin is 12, the font 16.5 and the legend row 33.
  const double pad = H * 0.04, font = std::clamp(H * 0.055, 9.0, 28.0);
  const double legendH = font * 2.0;
  int highest = 0;
  for (const ChartBar& b : bars) highest = std::max(highest, b.score);
  // At least 10 even when no score is positive, so the divisions by top below never meet a zero.
  const int top = ChartScaleTop(highest);

  // The scale's numbers set the left margin.
  cairo_set_font_size(cr, font);
  double labelW = 0;
  // Half of an odd top rounds down: 15 gives 7. The grid line is drawn at 7 too, so number and
  // line agree.
  for (int v : {0, top / 2, top}) {
    cairo_text_extents_t ext;
    cairo_text_extents(cr, std::to_string(v).c_str(), &ext);
    labelW = std::max(labelW, ext.x_advance);
  }
  labelW = std::min(labelW, W * 0.2);
  const double x0 = pad + labelW + font * 0.5, x1 = W - pad;
  // The font is at least 9, which puts the upper bound at 5.4 or more and keeps clamp's bounds in
  // order.
  const double marker = std::clamp((x1 - x0) / std::max(slots, 1) * 0.38, 3.0, font * 0.6);
  // Symbols are centred 1.2 markers above a bar and a star reaches one marker further, 2.2 in all,
  // so 2.4 holds it over a full-height bar.
  const double y0 = pad + marker * 2.4, y1 = H - pad - legendH;  // the plot's top and its base line
  // Nothing played: the screen says so over a clear panel.
  if (x1 <= x0 || y1 <= y0 || bars.empty()) return;

  // Grid lines at 0, half and the top, with their numbers.
  const double line = std::max(1.0, H * 0.004);
  for (int v : {0, top / 2, top}) {
    const double y = y1 - (y1 - y0) * v / top;
    SetColor(cr, {pal::kInk.r, pal::kInk.g, pal::kInk.b, v == 0 ? 0.7f : 0.22f});
    cairo_set_line_width(cr, line);
    cairo_move_to(cr, x0, y);
    cairo_line_to(cr, x1, y);
    cairo_stroke(cr);
    const std::string t = std::to_string(v);
    cairo_set_font_size(cr, font);
    // The returned width places the number flush right against the axis.
    const double w = FitText(cr, t, font, labelW);
    SetColor(cr, pal::kInk);
    cairo_move_to(cr, x0 - font * 0.35 - w, y + font * 0.35);
    cairo_show_text(cr, t.c_str());
  }

  // The bars; a score of nothing or less still shows a stub.
  const double slot = (x1 - x0) / std::max(slots, 1), bw = slot * 0.66;
  // Bars beyond the last slot, at the end of the vector, are not drawn.
  for (size_t i = 0; i < bars.size() && int(i) < slots; ++i) {
    const ChartBar& b = bars[i];
    const double h = std::max(line * 3, (y1 - y0) * std::max(b.score, 0) / top);
    const double x = x0 + slot * double(i) + (slot - bw) / 2, cx = x + bw / 2, y = y1 - h;
    if (b.won) {
      WonBar(cr, x, y, bw, h);
      Star(cr, cx, y - marker * 1.2, marker);
      SetColor(cr, pal::kFocus);
      cairo_fill(cr);
    } else {
      LostBar(cr, x, y, bw, h, std::max(1.0, bw * 0.12));
      SetColor(cr, pal::kInkDisabled);
      Cross(cr, cx, y - marker * 1.2, marker * 0.7, std::max(1.5, marker * 0.35));
    }
  }

  // The legend: a star and a solid swatch for a win, a cross and a hatched one for a loss.
  const double ly = H - pad - legendH / 2, sw = font * 0.8;
  const double half = (x1 - x0) / 2;
  const std::pair<std::string, bool> items[] = {{eng::Tr("Won"), true}, {eng::Tr("Lost"), false}};
  for (int k = 0; k < 2; ++k) {
    double lx = x0 + half * k + font * 0.4;
    if (items[k].second) {
      WonBar(cr, lx, ly - sw / 2, sw * 0.7, sw);
      Star(cr, lx + sw * 1.45, ly, sw * 0.5);
      SetColor(cr, pal::kFocus);
      cairo_fill(cr);
    } else {
      LostBar(cr, lx, ly - sw / 2, sw * 0.7, sw, std::max(1.0, sw * 0.08));
      SetColor(cr, pal::kInkDisabled);
      Cross(cr, lx + sw * 1.45, ly, sw * 0.35, std::max(1.5, sw * 0.15));
    }
    lx += sw * 2.2;
    const double room = x0 + half * (k + 1) - lx - font * 0.4;
    // Called for the font size it sets; the width is not needed for text that starts at lx.
    FitText(cr, items[k].first, font, std::max(1.0, room));
    SetColor(cr, pal::kInk);
    cairo_move_to(cr, lx, ly + font * 0.36);
    cairo_show_text(cr, items[k].first.c_str());
  }
}

}  // namespace

int ChartScaleTop(int highest) {
  if (highest <= 10) return 10;
  // Ends as the power of ten just below the score: 240 gives 100, and the steps 100, 150 and 200
  // fail before 300 holds it. The products can pass the range of an int, hence long long and the
  // cap.
  long long unit = 1;
  while (unit * 10 < highest) unit *= 10;
  // In tenths of the unit: a top of 1500 serves a best of 1396 better than 2000.
  for (long long m : {10, 15, 20, 30, 50, 100})
    if (unit * m / 10 >= highest) return int(std::min<long long>(unit * m / 10, 2000000000));
  return 2000000000;
}

eng::TexturePtr ResultChartTexture(eng::Engine& e, const std::vector<ChartBar>& bars, int slots, int widthPx,
                                   int heightPx) {
  // Clamped before the name is built, so requests beyond the limits share one cached picture.
  widthPx = std::clamp(widthPx, 16, 2048);
  heightPx = std::clamp(heightPx, 16, 2048);
  std::string name = "ui/resultChart" + std::to_string(widthPx) + "x" + std::to_string(heightPx) + "/" +
                     std::to_string(slots) + "/";
  for (const ChartBar& b : bars) name += (b.won ? "W" : "L") + std::to_string(b.score) + ",";
  if (auto t = e.resources().Get<eng::Texture>(name)) return t;
  // The bars are captured by copy, so the callback does not depend on the caller's vector still
  // existing.
  auto t = std::make_shared<eng::Texture>(name, widthPx, heightPx, [bars, slots, widthPx, heightPx](std::vector<uint8_t>& rgba) {
    board::CairoCanvas canvas(widthPx, heightPx);
    Draw(canvas.cr(), bars, slots, widthPx, heightPx);
    canvas.CopyTo(rgba);
  });
  e.resources().Add<eng::Texture>(name, t);
  return t;
}

}  // namespace content::art
