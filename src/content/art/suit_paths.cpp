/*
 * Builds the suit symbols as cairo paths and gives their ink. SuitPath picks a builder, which
 * appends to the context's current path and neither fills nor sets a colour, so the caller scales
 * first and paints afterwards. The sub-paths all run clockwise on screen, so under cairo's default
 * winding rule overlapping parts merge instead of cutting holes.
 */
#include "content/art/suit_paths.h"

#include <cmath>

namespace content::art {
namespace {

void Heart(cairo_t* cr) {
  // Starts in the cleft, goes down the right side and back up the left. The left curves mirror the
  // right ones with x negated, so both change together.
  cairo_move_to(cr, 0, -0.26);
  cairo_curve_to(cr, 0.07, -0.47, 0.47, -0.50, 0.495, -0.16);
  cairo_curve_to(cr, 0.52, 0.10, 0.18, 0.27, 0, 0.49);
  cairo_curve_to(cr, -0.18, 0.27, -0.52, 0.10, -0.495, -0.16);
  cairo_curve_to(cr, -0.47, -0.50, -0.07, -0.47, 0, -0.26);
  cairo_close_path(cr);
}

void Diamond(cairo_t* cr) {
  cairo_move_to(cr, 0, -0.5);
  cairo_curve_to(cr, 0.11, -0.30, 0.24, -0.15, 0.39, 0);
  cairo_curve_to(cr, 0.24, 0.15, 0.11, 0.30, 0, 0.5);
  cairo_curve_to(cr, -0.11, 0.30, -0.24, 0.15, -0.39, 0);
  cairo_curve_to(cr, -0.24, -0.15, -0.11, -0.30, 0, -0.5);
  cairo_close_path(cr);
}

// A flared stem from the body down to the base, wound like the rest.
void Stem(cairo_t* cr, double top, double halfTop) {
  cairo_move_to(cr, halfTop, top);
  cairo_curve_to(cr, halfTop, 0.30, 0.10, 0.43, 0.22, 0.50);
  cairo_line_to(cr, -0.22, 0.50);
  cairo_curve_to(cr, -0.10, 0.43, -halfTop, 0.30, -halfTop, top);
  cairo_close_path(cr);
}

void Spade(cairo_t* cr) {
  cairo_move_to(cr, 0, -0.5);
  cairo_curve_to(cr, 0.14, -0.27, 0.50, -0.10, 0.49, 0.14);
  cairo_curve_to(cr, 0.48, 0.37, 0.16, 0.40, 0.03, 0.22);
  cairo_line_to(cr, -0.03, 0.22);
  cairo_curve_to(cr, -0.16, 0.40, -0.48, 0.37, -0.49, 0.14);
  cairo_curve_to(cr, -0.50, -0.10, -0.14, -0.27, 0, -0.5);
  cairo_close_path(cr);
  // Begins at 0.12, above the body's lower edge at 0.22, so that stem and body overlap without a
  // seam.
  Stem(cr, 0.12, 0.045);
}

void Club(cairo_t* cr) {
  const double r = 0.215;
  // cairo_arc runs the same way round for every circle.
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, -0.27, r, 0, 2 * M_PI);
  cairo_close_path(cr);
  // Without a new sub-path cairo_arc would join this leaf to the previous one with a straight
  // line.
  cairo_new_sub_path(cr);
  cairo_arc(cr, -0.265, 0.08, r, 0, 2 * M_PI);
  cairo_close_path(cr);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0.265, 0.08, r, 0, 2 * M_PI);
  cairo_close_path(cr);
  // Fill the gap between the three leaves.
  cairo_move_to(cr, 0, -0.12);
  cairo_line_to(cr, 0.14, 0.12);
  cairo_line_to(cr, -0.14, 0.12);
  cairo_close_path(cr);
  Stem(cr, 0.02, 0.05);
}

}  // namespace

void SuitPath(cairo_t* cr, Suit suit) {
  switch (suit) {
    case Suit::Heart: Heart(cr); break;
    case Suit::Spade: Spade(cr); break;
    case Suit::Diamond: Diamond(cr); break;
    case Suit::Club: Club(cr); break;
  }
}

Rgb SuitInk(Suit suit) {
  if (suit == Suit::Heart || suit == Suit::Diamond) return {0.82, 0.07, 0.12};
  return {0.09, 0.09, 0.11};
}

}  // namespace content::art
