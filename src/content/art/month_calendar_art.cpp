/*
 * Draws one month as a grid of numbered days with marks for won, played and current days, and
 * caches it as a texture. MonthCalendarTexture packs the size, the month, the marked days and the
 * weekday labels into a name and builds a texture only when that name is not held. The texture is
 * given a function that paints through Draw and copies the pixels out. WeekdayInitials prepares
 * the seven column labels from a text separated by spaces.
 */
#include "content/art/month_calendar_art.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/art/ui_art.h"
#include "content/art/ui_palette.h"
#include "content/board/cairo_texture.h"
#include "engine/core/engine.h"

namespace content::art {
namespace {

namespace pal = ui_palette;
using ui_art::SetColor;

bool Has(const std::vector<int>& days, int d) { return std::find(days.begin(), days.end(), d) != days.end(); }

void Star(cairo_t* cr, double cx, double cy, double r) {
  for (int i = 0; i < 10; ++i) {
    // Ten points 36 degrees apart, starting straight up, alternate between the outer radius and
    // 0.45 of it, giving five tips. The first line_to acts as a move only when the path is empty,
    // so callers must not leave a current point behind.
    const double rr = i % 2 ? r * 0.45 : r, a = -M_PI / 2 + i * M_PI / 5;
    cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
  }
  cairo_close_path(cr);
}

// Text centred on (cx, cy), shrunk to fit `maxWidth`.
void CentredText(cairo_t* cr, const std::string& text, double cx, double cy, double size, double maxWidth) {
  const cairo_text_extents_t ext = ui_art::FitFontSize(cr, text, size, maxWidth);
  // Centres the ink and not the advance: with cx 50, a bearing of 1 and a width of 10 the pen
  // starts at 44 and the ink covers 45 to 55.
  cairo_move_to(cr, cx - ext.x_bearing - ext.width / 2, cy - ext.y_bearing - ext.height / 2);
  cairo_show_text(cr, text.c_str());
}

void Draw(cairo_t* cr, const CalendarMonth& m, int W, int H) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  // Rounds up to whole weeks: 31 days starting in column 5 give 42 / 7 = 6 rows, and 28 days
  // starting in column 0 give 34 / 7 = 4.
  const int weeks = (m.firstWeekday + m.days + 6) / 7;
  const double pad = std::min(W, H) * 0.03;
  const double cellW = (W - 2 * pad) / 7;
  // The weekdays' row is a little lower than a week's.
  const double cellH = (H - 2 * pad) / (weeks + 0.7);
  const double headH = cellH * 0.7;
  const double r = std::min(cellW, cellH) * 0.42;
  const double font = std::clamp(r * 0.78, 6.0, 40.0);
  const double line = std::max(1.5, r * 0.1);

  for (int c = 0; c < 7; ++c) {
    SetColor(cr, c >= 5 ? pal::kRim : pal::kInkDisabled);
    CentredText(cr, m.weekdayInitials[size_t(c)], pad + cellW * (c + 0.5), pad + headH / 2, font * 0.8, cellW * 0.8);
  }
  for (int d = 1; d <= m.days; ++d) {
    // Counts cells from the grid's first column: with firstWeekday 2, day 10 is cell 11, so column
    // 4 of the second week.
    const int cell = m.firstWeekday + d - 1;
    const double cx = pad + cellW * (cell % 7 + 0.5), cy = pad + headH + cellH * (cell / 7 + 0.5);
    const bool won = Has(m.won, d);
    // The day's number before left the pen where it ended: each mark starts afresh.
    cairo_new_path(cr);
    if (won) {
      cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
      cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - r, 0, cy + r);
      cairo_pattern_add_color_stop_rgb(g, 0, pal::kFocusGlow.r, pal::kFocusGlow.g, pal::kFocusGlow.b);
      cairo_pattern_add_color_stop_rgb(g, 1, pal::kFocus.r * 0.85, pal::kFocus.g * 0.7, pal::kFocus.b);
      cairo_set_source(cr, g);
      cairo_fill(cr);
      cairo_pattern_destroy(g);
      // A small star over the disc's top right says "won" without its colour.
      Star(cr, cx + r * 0.72, cy - r * 0.72, r * 0.36);
      SetColor(cr, pal::kInk);
      cairo_fill_preserve(cr);
      SetColor(cr, pal::kFeltDark);
      cairo_set_line_width(cr, std::max(1.0, line * 0.5));
      cairo_stroke(cr);
    } else if (Has(m.playedOnly, d)) {
      // A day listed as both won and played only gets the disc, since this branch comes second.
      // The ring is drawn inside r, so it stays clear of the one for today.
      cairo_arc(cr, cx, cy, r - line, 0, 2 * M_PI);
      SetColor(cr, {pal::kInkDisabled.r, pal::kInkDisabled.g, pal::kInkDisabled.b, 0.8f});
      cairo_set_line_width(cr, line);
      cairo_stroke(cr);
    }
    if (d == m.today) {
      cairo_new_path(cr);
      cairo_arc(cr, cx, cy, r + line * 0.9, 0, 2 * M_PI);
      SetColor(cr, pal::kFocus);
      cairo_set_line_width(cr, line * 1.4);
      cairo_stroke(cr);
    }
    // The number comes last so that it lies over the marks, dark on the bright disc and light
    // elsewhere.
    SetColor(cr, won ? pal::kFeltDark : pal::kInk);
    CentredText(cr, std::to_string(d), cx, cy, font, r * 1.5);
  }
}

}  // namespace

std::array<std::string, 7> WeekdayInitials(const std::string& text) {
  std::array<std::string, 7> out;
  size_t n = 0, at = 0;
  while (at < text.size()) {
    const size_t space = text.find(' ', at);
    const std::string word = text.substr(at, space == std::string::npos ? std::string::npos : space - at);
    // Repeated, leading or trailing spaces make no label. An eighth word, or fewer than seven in
    // all, discards the whole text for the default labels, so a half-filled row is never returned.
    if (!word.empty()) {
      if (n == 7) return CalendarMonth{}.weekdayInitials;
      out[n++] = word;
    }
    if (space == std::string::npos) break;
    at = space + 1;
  }
  return n == 7 ? out : CalendarMonth{}.weekdayInitials;
}

eng::TexturePtr MonthCalendarTexture(eng::Engine& e, const CalendarMonth& m, int widthPx, int heightPx) {
  // Clamped before the name is built, so requests beyond a limit share one texture.
  widthPx = std::clamp(widthPx, 16, 2048);
  heightPx = std::clamp(heightPx, 16, 2048);
  std::string name = "ui/monthCalendar" + std::to_string(widthPx) + "x" + std::to_string(heightPx) + "/" +
                     std::to_string(m.year) + "-" + std::to_string(m.month) + "/" + std::to_string(m.today) + "/";
  // The letters keep the numbers apart: days 1 and 12 give W1W12, while 11 and 2 give W11W2. They
  // also tell won days from played ones.
  for (int d : m.won) name += "W" + std::to_string(d);
  for (int d : m.playedOnly) name += "L" + std::to_string(d);
  for (const std::string& w : m.weekdayInitials) name += "/" + w;
  if (auto t = e.resources().Get<eng::Texture>(name)) return t;
  // The month and the sizes are captured by value, so the painting does not depend on the caller's
  // `m` still existing when it runs.
  auto t = std::make_shared<eng::Texture>(name, widthPx, heightPx, [m, widthPx, heightPx](std::vector<uint8_t>& rgba) {
    board::CairoCanvas canvas(widthPx, heightPx);
    Draw(canvas.cr(), m, widthPx, heightPx);
    canvas.CopyTo(rgba);
  });
  e.resources().Add<eng::Texture>(name, t);
  return t;
}

}  // namespace content::art
