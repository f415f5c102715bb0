/*
 * Paints card faces and backs into a cairo context, with paper and ink as separate passes.
 * DrawFaceInk turns a card value into suit, rank and ink, then hands over to one of two layouts,
 * which share the helpers for symbols, rank text and court pictures. Symbol and RankText fill with
 * whatever source colour is current, so a layout sets its ink first and draws the court picture,
 * which changes the source, last. Court pictures and backs are made from one half drawn twice, the
 * second time turned by 180 degrees.
 */
#include "content/art/face_art.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "cards/card.h"
#include "cards/card_def.h"
#include "content/art/back_art.h"
#include "content/art/court_art.h"

namespace content::art {
namespace {

Suit SuitOf(int value) {
  // Values 1 to 12 as well as 0 and 52 match none of these ranges and come out as hearts.
  if (value >= 13 && value <= 25) return Suit::Spade;
  if (value >= 26 && value <= 38) return Suit::Diamond;
  if (value >= 39 && value <= 51) return Suit::Club;
  return Suit::Heart;
}

int RankOf(int value) {
  // Multiples of 13 are kings, so a king opens its suit's range: 13 is the king of spades, 14 the
  // ace and 25 the queen.
  const int r = value % 13;
  return r == 0 ? 13 : r;
}

void Set(cairo_t* cr, Rgb c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

void Rounded(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Starts without a current point; otherwise the first arc would be joined by a line to wherever
  // the pen was.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

double CornerRadius(int w) { return w * 0.09; }

// A suit symbol `size` pixels tall centred on (x, y), turned upside down on the
// card's lower half.
void Symbol(cairo_t* cr, Suit suit, double x, double y, double size, bool turned) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  if (turned) cairo_rotate(cr, M_PI);
  cairo_scale(cr, size, size);
  SuitPath(cr, suit);
  // Restoring drops the transform but not the path, which cairo keeps as already transformed, so
  // the fill still covers the scaled and turned outline.
  cairo_restore(cr);
  cairo_fill(cr);
}

// The rank's text with its capitals `capHeight` tall, its ink box centred on
// (x, y) and squeezed to at most `maxWidth`.
void RankText(cairo_t* cr, const std::string& text, double x, double y, double capHeight, double maxWidth,
              bool turned) {
  cairo_save(cr);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 100);
  cairo_text_extents_t cap, ink;
  cairo_text_extents(cr, "H", &cap);
  cairo_text_extents(cr, text.c_str(), &ink);
  // The height comes from "H" and not from the text, so all ranks get the same scale and baseline.
  // If "H" measures 70 and the text is 140 wide, a capHeight of 14 and a maxWidth of 21 give sy
  // 0.2 but sx 0.15: only the width is squeezed.
  const double sy = capHeight / cap.height;
  const double sx = std::min(sy, maxWidth / ink.width);
  cairo_translate(cr, x, y);
  if (turned) cairo_rotate(cr, M_PI);
  cairo_scale(cr, sx, sy);
  // The pen starts left of the centre by half the ink's width plus its bearing, and the baseline
  // lies half a capital below the centre.
  cairo_move_to(cr, -(ink.x_bearing + ink.width / 2), cap.height / 2);
  cairo_text_path(cr, text.c_str());
  cairo_restore(cr);
  cairo_fill(cr);
}

// The court's half picture in the rectangle's upper half and the same half turned
// in its lower half.
void CourtPicture(cairo_t* cr, Suit suit, int rank, Rgb ink, double x, double y, double w, double h) {
  const Court court = rank == 11 ? Court::Jack : rank == 12 ? Court::Queen : Court::King;
  for (int half = 0; half < 2; ++half) {
    cairo_save(cr);
    // The half picture paints past its edges, so it must be clipped or it would spill over the
    // other half and the card. The save and restore around each pass matter too: clips only ever
    // shrink, and the second would otherwise be cut down to nothing.
    cairo_rectangle(cr, x, half ? y + h / 2 : y, w, h / 2);
    cairo_clip(cr);
    cairo_translate(cr, x + w / 2, y + h / 2);
    if (half) cairo_rotate(cr, M_PI);
    // Maps x from -1 to 1 onto the width and flips y to point up, so y = 1.5 lands h / 2 above the
    // centre, on the rectangle's top edge.
    cairo_scale(cr, w / 2, -(h / 2) / 1.5);
    DrawCourtHalf(cr, suit, court, ink);
    cairo_restore(cr);
  }
  cairo_rectangle(cr, x, y, w, h);
  cairo_set_source_rgb(cr, 0.14, 0.1, 0.09);
  cairo_set_line_width(cr, std::max(1.0, w * 0.012));
  cairo_stroke(cr);
}

// Pips as the procedural deck places them, over the inner area.
void Pips(cairo_t* cr, Suit suit, int rank, double x, double y, double w, double h, double size) {
  const uint32_t bits = cards::Card::patternBits[size_t(rank)];
  for (size_t i = 0; i < cards::Card::patternPos.size(); ++i) {
    if (!(bits & (1u << i))) continue;
    const eng::Vec2 p = cards::Card::patternPos[i];
    // Positions are fractions of the inner area. A pip exactly on the middle line stays upright.
    Symbol(cr, suit, x + w * p.x, y + h * p.y, size, p.y > 0.5f);
  }
}

void ClassicFace(cairo_t* cr, int w, int h, Suit suit, int rank, Rgb ink) {
  Set(cr, ink);
  for (bool turned : {false, true}) {
    const double cx = turned ? w - w * 0.11 : w * 0.11;
    const double sign = turned ? -1 : 1;
    // The second pass mirrors the first through the card's centre: the rank goes from 0.09 to 0.91
    // of the height and the symbol under it from 0.205 to 0.795.
    const double ty = turned ? h - h * 0.09 : h * 0.09;
    RankText(cr, cards::RankText(rank), cx, ty, h * 0.09, w * 0.18, turned);
    Symbol(cr, suit, cx, ty + sign * h * 0.115, h * 0.08, turned);
  }
  const double ix = w * 0.22, iy = h * 0.1, iw = w * 0.56, ih = h * 0.8;
  if (rank >= 11) {
    // The left edge at 0.2 w is just where the corner rank ends at its widest: centred on 0.11 w
    // and at most 0.18 w wide.
    CourtPicture(cr, suit, rank, ink, w * 0.2, h * 0.09, w * 0.6, h * 0.82);
  } else if (rank == 1) {
    Symbol(cr, suit, w / 2.0, h / 2.0, w * 0.46, false);
  } else {
    Pips(cr, suit, rank, ix, iy, iw, ih, w * 0.13);
  }
}

// Corners big enough to read across a room: the rank and the suit side by side
// across the top, turned at the bottom, and one large symbol (or the court
// picture) between them.
void LargeIndexFace(cairo_t* cr, int w, int h, Suit suit, int rank, Rgb ink) {
  Set(cr, ink);
  for (bool turned : {false, true}) {
    // px and py mirror a fraction through the centre on the turned pass, so 0.27 of the width
    // becomes 0.73 and both corners share one set of numbers.
    auto px = [&](double fx) { return turned ? w - w * fx : w * fx; };
    auto py = [&](double fy) { return turned ? h - h * fy : h * fy; };
    RankText(cr, cards::RankText(rank), px(0.27), py(0.145), h * 0.19, w * 0.46, turned);
    Symbol(cr, suit, px(0.74), py(0.145), h * 0.17, turned);
  }
  if (rank >= 11)
    CourtPicture(cr, suit, rank, ink, w * 0.25, h * 0.29, w * 0.5, h * 0.42);
  else
    Symbol(cr, suit, w / 2.0, h / 2.0, h * (rank == 1 ? 0.36 : 0.3), false);
}

}  // namespace

void DrawFaceInk(cairo_t* cr, int w, int h, int value, const FaceStyle& style) {
  const Suit suit = SuitOf(value);
  const Rgb ink = style.inks[size_t(suit)];
  if (style.largeIndex)
    LargeIndexFace(cr, w, h, suit, RankOf(value), ink);
  else
    ClassicFace(cr, w, h, suit, RankOf(value), ink);
}

void DrawFacePaper(cairo_t* cr, int w, int h) {
  // The 2 pixel edge is centred on this outline, so it covers 0.5 to 2.5 pixels from the border
  // and is not cut off by the picture's sides.
  Rounded(cr, 1.5, 1.5, w - 3, h - 3, CornerRadius(w));
  Set(cr, PaperColor());
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.55, 0.55, 0.58);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

void DrawWholeBack(cairo_t* cr, int w, int h, int design) {
  DrawFacePaper(cr, w, h);
  const double inset = w * 0.06;
  const double x = inset, y = inset, iw = w - 2 * inset, ih = h - 2 * inset;
  for (int half = 0; half < 2; ++half) {
    cairo_save(cr);
    Rounded(cr, x, y, iw, ih, CornerRadius(w) * 0.6);
    cairo_clip(cr);
    cairo_rectangle(cr, x, half ? y + ih / 2 : y, iw, ih / 2);
    // Clips intersect: this one leaves the half of the rounded area being drawn, so the design
    // gets round outer corners and a straight seam in the middle.
    cairo_clip(cr);
    cairo_translate(cr, x + iw / 2, y + ih / 2);
    if (half) cairo_rotate(cr, M_PI);
    cairo_scale(cr, iw / 2, -(ih / 2) / 1.5);
    DrawBackHalf(cr, design);
    cairo_restore(cr);
  }
}

}  // namespace content::art
