#include "content/art/title_art.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "content/art/suit_paths.h"
#include "content/board/cairo_texture.h"

namespace content::art {
namespace {

constexpr double kPi = 3.14159265358979323846;

void CardShape(cairo_t* cr, double w, double h) { board::RoundedRect(cr, -w / 2, -h / 2, w, h, w * 0.09); }

// One playing card, centred on the current origin, face up with a suit in the middle.
void DrawCard(cairo_t* cr, double w, double h, Suit suit) {
  cairo_save(cr);
  // Soft shadow.
  cairo_save(cr);
  cairo_translate(cr, w * 0.04, h * 0.03);
  CardShape(cr, w, h);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
  cairo_fill(cr);
  cairo_restore(cr);
  CardShape(cr, w, h);
  cairo_pattern_t* face = cairo_pattern_create_linear(0, -h / 2, 0, h / 2);
  cairo_pattern_add_color_stop_rgb(face, 0, 1, 1, 0.98);
  cairo_pattern_add_color_stop_rgb(face, 1, 0.9, 0.89, 0.84);
  cairo_set_source(cr, face);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(face);
  cairo_set_line_width(cr, w * 0.025);
  cairo_set_source_rgb(cr, 0.55, 0.5, 0.4);
  cairo_stroke(cr);
  const Rgb ink = SuitInk(suit);
  cairo_save(cr);
  cairo_scale(cr, w * 0.55, w * 0.55);
  SuitPath(cr, suit);
  cairo_restore(cr);
  cairo_set_source_rgb(cr, ink.r, ink.g, ink.b);
  cairo_fill(cr);
  // Corner pips.
  for (int corner = 0; corner < 2; ++corner) {
    cairo_save(cr);
    if (corner) cairo_rotate(cr, kPi);
    cairo_translate(cr, -w * 0.33, -h * 0.36);
    cairo_scale(cr, w * 0.16, w * 0.16);
    SuitPath(cr, suit);
    cairo_restore(cr);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

// Text centred on x at baseline y with a gradient fill, an outline and a shadow.
void DrawWord(cairo_t* cr, const char* text, const char* face, double size, double cx, double baseline,
              double letterSpacing, bool gold) {
  cairo_select_font_face(cr, face, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  // Measure with the spacing between letters.
  double width = 0;
  const size_t n = std::char_traits<char>::length(text);
  for (size_t i = 0; i < n; ++i) {
    char s[2] = {text[i], 0};
    cairo_text_extents_t e;
    cairo_text_extents(cr, s, &e);
    width += e.x_advance + (i + 1 < n ? letterSpacing : 0);
  }
  auto path = [&](double dx, double dy) {
    cairo_new_path(cr);
    double x = cx - width / 2 + dx;
    for (size_t i = 0; i < n; ++i) {
      char s[2] = {text[i], 0};
      cairo_text_extents_t e;
      cairo_text_extents(cr, s, &e);
      cairo_move_to(cr, x, baseline + dy);
      cairo_text_path(cr, s);
      x += e.x_advance + letterSpacing;
    }
  };
  path(size * 0.04, size * 0.06);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
  cairo_fill(cr);
  path(0, 0);
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, baseline - size * 0.8, 0, baseline);
  if (gold) {
    cairo_pattern_add_color_stop_rgb(fill, 0, 1.0, 0.93, 0.62);
    cairo_pattern_add_color_stop_rgb(fill, 0.5, 0.96, 0.74, 0.24);
    cairo_pattern_add_color_stop_rgb(fill, 1, 0.78, 0.5, 0.12);
  } else {
    cairo_pattern_add_color_stop_rgb(fill, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(fill, 1, 0.86, 0.9, 0.86);
  }
  cairo_set_source(cr, fill);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(fill);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, size * (gold ? 0.05 : 0.03));
  cairo_set_source_rgb(cr, 0.3, 0.16, 0.05);
  cairo_stroke(cr);
}

}  // namespace

eng::TexturePtr TitleLogoTexture(int heightPx) {
  const int h = std::clamp(heightPx, 16, 1024);
  const int w = int(std::lround(h * kTitleLogoAspect));
  board::CairoCanvas canvas(w, h);
  cairo_t* cr = canvas.cr();
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);

  // Three peaks of cards, the middle one tallest, like the tableau.
  const double cw = h * 0.17, ch = cw * 1.4;
  const Suit suits[3] = {Suit::Spade, Suit::Heart, Suit::Club};
  const double peakX[3] = {w * 0.5 - cw * 1.9, w * 0.5, w * 0.5 + cw * 1.9};
  for (int p = 0; p < 3; ++p) {
    const double top = p == 1 ? h * 0.2 : h * 0.27;
    for (int side = -1; side <= 1; side += 2) {
      cairo_save(cr);
      cairo_translate(cr, peakX[p] + side * cw * 0.42, top + ch * 0.12);
      cairo_rotate(cr, side * 0.32);
      DrawCard(cr, cw, ch, suits[(p + (side > 0)) % 3]);
      cairo_restore(cr);
    }
    cairo_save(cr);
    cairo_translate(cr, peakX[p], top);
    DrawCard(cr, cw, ch, p == 1 ? Suit::Diamond : suits[p]);
    cairo_restore(cr);
  }

  DrawWord(cr, "TriPeaks", "DejaVu Serif", h * 0.36, w / 2.0, h * 0.78, h * 0.005, true);
  DrawWord(cr, "SOLITAIRE", "DejaVu Sans", h * 0.1, w / 2.0, h * 0.95, h * 0.035, false);
  // A thin rule each side of the subtitle.
  cairo_set_source_rgba(cr, 1, 0.9, 0.6, 0.8);
  cairo_set_line_width(cr, std::max(1.0, h * 0.008));
  for (int side = -1; side <= 1; side += 2) {
    cairo_move_to(cr, w / 2.0 + side * h * 0.52, h * 0.915);
    cairo_line_to(cr, w / 2.0 + side * h * 0.86, h * 0.915);
    cairo_stroke(cr);
  }
  return canvas.ToTexture("TitleLogo");
}

eng::TexturePtr MenuBackdropTexture(int widthPx, int heightPx) {
  const int w = std::max(16, widthPx), h = std::max(16, heightPx);
  board::CairoCanvas canvas(w, h);
  cairo_t* cr = canvas.cr();
  const double r = std::hypot(w, h) * 0.6;
  cairo_pattern_t* felt = cairo_pattern_create_radial(w / 2.0, h * 0.42, 0, w / 2.0, h * 0.42, r);
  cairo_pattern_add_color_stop_rgb(felt, 0, 0.13, 0.48, 0.27);
  cairo_pattern_add_color_stop_rgb(felt, 0.6, 0.06, 0.3, 0.17);
  cairo_pattern_add_color_stop_rgb(felt, 1, 0.02, 0.14, 0.08);
  cairo_set_source(cr, felt);
  cairo_paint(cr);
  cairo_pattern_destroy(felt);
  // A faint lattice of suits.
  const double step = std::max(24.0, std::min(w, h) / 9.0);
  int i = 0;
  for (double y = step / 2; y < h + step; y += step * 0.87, ++i)
    for (double x = (i % 2) * step / 2; x < w + step; x += step) {
      cairo_save(cr);
      cairo_translate(cr, x, y);
      cairo_scale(cr, step * 0.28, step * 0.28);
      SuitPath(cr, Suit((int(x / step) + i) % 4));
      cairo_restore(cr);
    }
  cairo_set_source_rgba(cr, 1, 1, 1, 0.035);
  cairo_fill(cr);
  return canvas.ToTexture("MenuBackdrop");
}

eng::TexturePtr LoadingIconTexture(int sizePx) {
  const int s = std::max(16, sizePx);
  board::CairoCanvas canvas(s, s);
  cairo_t* cr = canvas.cr();
  const double cw = s * 0.36, ch = cw * 1.4;
  const Suit suits[3] = {Suit::Club, Suit::Diamond, Suit::Heart};
  for (int i = 0; i < 3; ++i) {
    cairo_save(cr);
    cairo_translate(cr, s / 2.0, s * 0.85);
    cairo_rotate(cr, (i - 1) * 0.42);
    cairo_translate(cr, 0, -ch * 0.62);
    DrawCard(cr, cw, ch, suits[i]);
    cairo_restore(cr);
  }
  return canvas.ToTexture("LoadingIcon");
}

eng::TexturePtr ProgressTrackTexture(int widthPx, int heightPx) {
  const int w = std::max(8, widthPx), h = std::max(4, heightPx);
  board::CairoCanvas canvas(w, h);
  cairo_t* cr = canvas.cr();
  board::RoundedRect(cr, 1, 1, w - 2, h - 2, (h - 2) / 2.0);
  cairo_set_source_rgba(cr, 0, 0.06, 0.03, 0.6);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 2);
  cairo_set_source_rgba(cr, 1, 0.9, 0.6, 0.7);
  cairo_stroke(cr);
  return canvas.ToTexture("ProgressTrack");
}

eng::TexturePtr ProgressFillTexture(int widthPx, int heightPx) {
  const int w = std::max(8, widthPx), h = std::max(4, heightPx);
  board::CairoCanvas canvas(w, h);
  cairo_t* cr = canvas.cr();
  board::RoundedRect(cr, 3, 3, w - 6, h - 6, (h - 6) / 2.0);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.92, 0.6);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.9, 0.6, 0.16);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  return canvas.ToTexture("ProgressFill");
}

}  // namespace content::art
