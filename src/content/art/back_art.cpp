/*
 * Paints the upper half of a card back in layers: ground colour, repeating pattern, frame, then
 * the medallion, each covering what lies below it. The design number picks a row of colours, and
 * whether it is even or odd picks the pattern and star. The helpers share one cairo context whose
 * origin is the card's centre with y up; each builds a path and uses it up before returning,
 * except Star, which leaves its path for the caller to paint.
 */
#include "content/art/back_art.h"

#include <cmath>
#include <initializer_list>

#include "content/art/suit_paths.h"

namespace content::art {
namespace {

// `field` is the ground and also fills the small discs in the medallion and corners; `line` serves
// the frame and the medallion's inner ring.
struct Look {
  Rgb field, pattern, line, medallion, symbol;
};

// Indexed by design number, so the order of rows matters: moving a row to an odd place also
// changes its pattern and star.
const Look kLooks[kBackDesigns] = {
    // Claret with a fine lattice.
    {{0.62, 0.07, 0.12}, {0.78, 0.24, 0.28}, {0.99, 0.93, 0.80}, {0.50, 0.04, 0.09}, {0.99, 0.90, 0.72}},
    // Navy with chained rings.
    {{0.09, 0.19, 0.43}, {0.27, 0.42, 0.72}, {0.93, 0.95, 1.0}, {0.06, 0.13, 0.32}, {0.90, 0.93, 1.0}},
    // Forest green with a fine lattice.
    {{0.07, 0.36, 0.22}, {0.22, 0.55, 0.36}, {0.95, 0.97, 0.88}, {0.04, 0.25, 0.15}, {0.96, 0.94, 0.80}},
    // Charcoal with chained rings, bold enough to tell from the faces at a glance.
    {{0.13, 0.13, 0.15}, {0.38, 0.38, 0.42}, {0.98, 0.86, 0.45}, {0.08, 0.08, 0.09}, {0.98, 0.86, 0.45}},
};
constexpr Rgb kGold{0.95, 0.76, 0.26};

void Set(cairo_t* cr, Rgb c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

// Every element is placed symmetrically about the card's centre (the origin here),
// so the turned lower half continues the upper one.

void Lattice(cairo_t* cr, const Look& look) {
  const double d = 0.16;
  // Two diagonals cross at each (k * d, 0), one falling and one rising. The range reaches well
  // past the edges, so the upper corners are covered too.
  for (int k = -30; k <= 30; ++k) {
    cairo_move_to(cr, k * d - 2, 2);
    cairo_line_to(cr, k * d + 2, -2);
    cairo_move_to(cr, k * d - 2, -2);
    cairo_line_to(cr, k * d + 2, 2);
  }
  Set(cr, look.pattern);
  cairo_set_line_width(cr, 0.014);
  cairo_stroke(cr);
  for (int i = -30; i <= 30; ++i)
    for (int j = -30; j <= 30; ++j) {
      // Keeps every other crossing: i = 1, j = 1 gives a dot at (0.16, 0), while i = 1, j = 0
      // would be (0.08, 0.08) and is skipped. A negative odd sum leaves -1, which also counts as
      // true.
      if ((i + j) % 2) continue;
      const double x = (i + j) * d / 2, y = (i - j) * d / 2;
      if (std::fabs(x) > 1.1 || y < -0.2 || y > 1.7) continue;
      // Without a new sub-path, cairo would join each circle to the one before with a line.
      cairo_new_sub_path(cr);
      cairo_arc(cr, x, y, 0.02, 0, 2 * M_PI);
    }
  Set(cr, kGold);
  cairo_fill(cr);
}

void Rings(cairo_t* cr, const Look& look) {
  const double d = 0.2;
  for (int i = -8; i <= 8; ++i)
    for (int j = -2; j <= 10; ++j) {
      cairo_new_sub_path(cr);
      // Radius 0.14 at spacing 0.2 makes neighbouring rings overlap, which gives the chain.
      cairo_arc(cr, i * d, j * d, d * 0.7, 0, 2 * M_PI);
    }
  Set(cr, look.pattern);
  cairo_set_line_width(cr, 0.016);
  cairo_stroke(cr);
  for (int i = -8; i <= 8; ++i)
    for (int j = -2; j <= 10; ++j) {
      cairo_new_sub_path(cr);
      // Four rings pass almost through the middle of each cell, 0.141 from their centres, and the
      // dot covers that meeting point.
      cairo_arc(cr, (i + 0.5) * d, (j + 0.5) * d, 0.018, 0, 2 * M_PI);
    }
  Set(cr, kGold);
  cairo_fill(cr);
}

// Outer and inner corners alternate, and `turn` is the angle of the first outer one; M_PI / 2
// points it up. `points` must be even for the star to look the same after a half turn.
void Star(cairo_t* cr, int points, double outer, double inner, double turn) {
  for (int i = 0; i < points * 2; ++i) {
    const double a = turn + i * M_PI / points;
    const double r = i % 2 ? inner : outer;
    if (i == 0) cairo_move_to(cr, r * std::cos(a), r * std::sin(a));
    else cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
  }
  cairo_close_path(cr);
}

// `design` is 0 or 1 here, not the row in kLooks; the colours come from `look`.
void Medallion(cairo_t* cr, const Look& look, int design) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 0.52, 0, 2 * M_PI);
  Set(cr, look.medallion);
  cairo_fill_preserve(cr);
  Set(cr, kGold);
  cairo_set_line_width(cr, 0.03);
  cairo_stroke(cr);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 0.46, 0, 2 * M_PI);
  Set(cr, look.line);
  cairo_set_line_width(cr, 0.01);
  cairo_stroke(cr);
  if (design == 0) Star(cr, 8, 0.40, 0.2, M_PI / 2);
  else Star(cr, 4, 0.42, 0.11, M_PI / 2);
  Set(cr, kGold);
  cairo_fill_preserve(cr);
  Set(cr, look.medallion);
  cairo_set_line_width(cr, 0.01);
  cairo_stroke(cr);
  if (design == 1) {
    // Turned by 45 degrees, so its points show between those of the larger star.
    Star(cr, 4, 0.26, 0.08, M_PI / 4);
    Set(cr, look.line);
    cairo_fill(cr);
  }
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 0.1, 0, 2 * M_PI);
  Set(cr, look.field);
  cairo_fill_preserve(cr);
  Set(cr, kGold);
  cairo_set_line_width(cr, 0.018);
  cairo_stroke(cr);

  // The four suits around it, pointing outwards; the turned half adds four more.
  const Suit suits[] = {Suit::Heart, Suit::Spade, Suit::Diamond, Suit::Club};
  for (int k = 0; k < 4; ++k) {
    const double a = M_PI / 8 + k * M_PI / 4;
    cairo_save(cr);
    cairo_translate(cr, 0.70 * std::cos(a), 0.70 * std::sin(a));
    // Turns the symbol's top outwards. The negative y scale is needed because SuitPath draws with
    // y down.
    cairo_rotate(cr, a - M_PI / 2);
    cairo_scale(cr, 0.17, -0.17);
    SuitPath(cr, suits[k]);
    // The path keeps its place after the restore, since cairo does not save it with the state.
    cairo_restore(cr);
    Set(cr, look.symbol);
    cairo_fill(cr);
  }
}

void Frame(cairo_t* cr, const Look& look) {
  for (double inset : {0.06, 0.105}) {
    // Left open and begun below the centre line, so the sides run on into the turned half with no
    // line across the card.
    cairo_move_to(cr, -1 + inset, -0.2);
    cairo_line_to(cr, -1 + inset, 1.5 - inset);
    cairo_line_to(cr, 1 - inset, 1.5 - inset);
    cairo_line_to(cr, 1 - inset, -0.2);
    Set(cr, look.line);
    cairo_set_line_width(cr, inset < 0.1 ? 0.024 : 0.01);
    cairo_stroke(cr);
  }
  // Corner fleurons.
  for (double s : {-1.0, 1.0}) {
    cairo_save(cr);
    cairo_translate(cr, s * 0.835, 1.335);
    // Mirrors the one shape for the left corner; the lower corners come from the turned half.
    cairo_scale(cr, s, 1);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 0.16, 0);
    cairo_curve_to(cr, 0.10, -0.03, 0.03, -0.10, 0, -0.16);
    cairo_close_path(cr);
    Set(cr, kGold);
    cairo_fill(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0.055, -0.055, 0.03, 0, 2 * M_PI);
    Set(cr, look.field);
    cairo_fill(cr);
    cairo_restore(cr);
  }
}

}  // namespace

void DrawBackHalf(cairo_t* cr, int design) {
  if (design < 0 || design >= kBackDesigns) design = 0;
  const Look& look = kLooks[design];
  cairo_save(cr);
  Set(cr, look.field);
  // Fills the whole clip area, so the caller must have clipped to the half picture.
  cairo_paint(cr);
  // Even designs carry the lattice and the eight-pointed star, odd ones the rings
  // and the four-pointed star.
  if (design % 2 == 0) Lattice(cr, look);
  else Rings(cr, look);
  Frame(cr, look);
  Medallion(cr, look, design % 2);
  cairo_restore(cr);
}

}  // namespace content::art
