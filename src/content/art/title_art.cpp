/*
 * Draws the game's title logo, menu backdrop, help pictures, loading icon, progress bar parts and
 * lock icon with cairo. Each public function limits the requested size, paints on a canvas of its
 * own and turns that into a texture, drawing anew on every call. Cards are built in layers:
 * CardShape gives the outline, DrawCard adds face and suit symbols, and DrawRankCard adds a rank
 * or shows a back instead. These work around the current origin, so callers translate and rotate
 * first, inside a save and restore.
 */
#include "content/art/title_art.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "content/art/suit_paths.h"
#include "content/board/cairo_texture.h"
#include "engine/text/translation.h"

namespace content::art {
namespace {

constexpr double kPi = 3.14159265358979323846;

// Centred on the origin, so a rotation set by the caller turns the card about its own middle.
void CardShape(cairo_t* cr, double w, double h) { board::RoundedRect(cr, -w / 2, -h / 2, w, h, w * 0.09); }

// One playing card, centred on the current origin, face up with a suit in the middle.
void DrawCard(cairo_t* cr, double w, double h, Suit suit) {
  cairo_save(cr);
  // Soft shadow.
  cairo_save(cr);
  // The shift lies inside its own save and restore, so the card that follows is drawn at the
  // unshifted place and leaves the shadow showing at the right and below.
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
  // The path is kept so that the same outline can be stroked as the border.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(face);
  cairo_set_line_width(cr, w * 0.025);
  cairo_set_source_rgb(cr, 0.55, 0.5, 0.4);
  cairo_stroke(cr);
  const Rgb ink = SuitInk(suit);
  cairo_save(cr);
  // The symbol's box is one unit wide, so this makes it 55% of the card's width. Points are
  // transformed as they are added and the path outlasts the restore, which is why it can be filled
  // afterwards.
  cairo_scale(cr, w * 0.55, w * 0.55);
  SuitPath(cr, suit);
  cairo_restore(cr);
  // Stays set for the corner pips too, since the saves in the loop come after it.
  cairo_set_source_rgb(cr, ink.r, ink.g, ink.b);
  cairo_fill(cr);
  // Corner pips.
  for (int corner = 0; corner < 2; ++corner) {
    cairo_save(cr);
    // Half a turn sends the same offset to the bottom right corner and puts that pip upside down.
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
  // Counts bytes, and each byte is measured and drawn as a string of its own. The text must
  // therefore be ASCII: a UTF-8 letter of several bytes would be split.
  const size_t n = std::char_traits<char>::length(text);
  for (size_t i = 0; i < n; ++i) {
    char s[2] = {text[i], 0};
    cairo_text_extents_t e;
    cairo_text_extents(cr, s, &e);
    // No spacing after the last letter, or the word would sit left of centre: nine letters get
    // eight gaps.
    width += e.x_advance + (i + 1 < n ? letterSpacing : 0);
  }
  // Rebuilds the outline of the whole word, moved by dx and dy. It steps through the letters with
  // the same advances as the measuring loop, so the two must stay alike for the word to stay
  // centred.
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
  // The shadow goes first, offset right and down, so that the word painted next covers most of it.
  path(size * 0.04, size * 0.06);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
  cairo_fill(cr);
  path(0, 0);
  // Runs from about the top of the capitals down to the baseline, in the canvas's coordinates and
  // not relative to the text.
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
  // Fills first and strokes after, so the outline lies over the edge of the gradient.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(fill);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, size * (gold ? 0.05 : 0.03));
  cairo_set_source_rgb(cr, 0.3, 0.16, 0.05);
  cairo_stroke(cr);
}

// A small card with its rank in the corners and its suit in the middle, or its
// back when face down.
void DrawRankCard(cairo_t* cr, double w, double h, const char* rank, Suit suit, bool faceUp) {
  cairo_save(cr);
  // A back ignores rank and suit, which is why callers pass an empty rank for it. This branch
  // needs its own restore before returning, to match the save above.
  if (!faceUp) {
    CardShape(cr, w, h);
    cairo_set_source_rgb(cr, 0.16, 0.27, 0.62);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, w * 0.05);
    cairo_set_source_rgb(cr, 0.96, 0.96, 0.92);
    cairo_stroke(cr);
    board::RoundedRect(cr, -w * 0.3, -h * 0.34, w * 0.6, h * 0.68, w * 0.06);
    cairo_set_line_width(cr, w * 0.03);
    cairo_set_source_rgba(cr, 1, 0.85, 0.45, 0.8);
    cairo_stroke(cr);
    cairo_restore(cr);
    return;
  }
  // The patch and rank below must come after this call, because they cover the pip it puts in the
  // top-left corner. The bottom-right pip stays as it is.
  DrawCard(cr, w, h, suit);
  const Rgb ink = SuitInk(suit);
  cairo_set_source_rgb(cr, ink.r, ink.g, ink.b);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, w * 0.36);
  cairo_text_extents_t e;
  // The patch is as wide as the measured rank plus a margin, so the two characters of 10 fit as
  // well as a single one.
  cairo_text_extents(cr, rank, &e);
  // Over the top-left pip, on a paper patch.
  cairo_rectangle(cr, -w * 0.47, -h * 0.47, e.x_advance + w * 0.1, w * 0.4);
  cairo_set_source_rgb(cr, 1, 1, 0.98);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, ink.r, ink.g, ink.b);
  // Starts 0.04 w inside the patch, with the baseline 0.34 w below its top edge.
  cairo_move_to(cr, -w * 0.43, -h * 0.47 + w * 0.34);
  cairo_show_text(cr, rank);
  cairo_restore(cr);
}

// Draws in the source colour already set, and leaves its line width and round cap on the context.
void Arrow(cairo_t* cr, double x0, double y0, double x1, double y1, double width) {
  const double a = std::atan2(y1 - y0, x1 - x0), head = width * 3;
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, x0, y0);
  // Stops the shaft short of the tip. The head is 3 widths long, so the shaft ends 1.8 widths back
  // and its round cap stays hidden inside the head.
  cairo_line_to(cr, x1 - std::cos(a) * head * 0.6, y1 - std::sin(a) * head * 0.6);
  cairo_stroke(cr);
  // The two back corners lie 0.45 radian, about 26 degrees, to either side of the shaft.
  cairo_move_to(cr, x1, y1);
  cairo_line_to(cr, x1 - std::cos(a - 0.45) * head, y1 - std::sin(a - 0.45) * head);
  cairo_line_to(cr, x1 - std::cos(a + 0.45) * head, y1 - std::sin(a + 0.45) * head);
  cairo_close_path(cr);
  cairo_fill(cr);
}

// Centres the text on x with its baseline at y, in the source colour already set.
void Caption(cairo_t* cr, const char* text, double x, double y, double size) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text, &e);
  cairo_move_to(cr, x - e.x_advance / 2, y);
  cairo_show_text(cr, text);
}

// A rounded key cap with a label.
void Key(cairo_t* cr, double x, double y, double w, double h, const char* label) {
  board::RoundedRect(cr, x - w / 2, y - h / 2, w, h, h * 0.18);
  cairo_set_source_rgb(cr, 0.93, 0.92, 0.86);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, h * 0.06);
  cairo_set_source_rgb(cr, 0.35, 0.33, 0.28);
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, 0.15, 0.15, 0.15);
  // Lowering the baseline by 0.16 of the height centres the label roughly. The dark ink stays set
  // after the call, so callers choose a new colour before drawing more.
  Caption(cr, label, x, y + h * 0.16, h * 0.42);
}

}  // namespace

eng::TexturePtr HelpPictureTexture(int picture, int heightPx) {
  const int h = std::clamp(heightPx, 32, 512);
  const int w = int(h * kHelpPictureAspect);
  board::CairoCanvas canvas(w, h);
  cairo_t* cr = canvas.cr();
  const double cw = h * 0.22, ch = cw * 1.4;
  // Puts the card's centre at x, y and turns it by an angle in radians, clockwise on screen. The
  // save and restore keep one card's placement from adding to the next.
  auto card = [&](double x, double y, const char* rank, Suit s, bool up, double angle = 0) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    DrawRankCard(cr, cw, ch, rank, s, up);
    cairo_restore(cr);
  };
  cairo_set_source_rgb(cr, 1, 0.9, 0.6);
  switch (picture) {
    case 0: {  // Three peaks: covered cards above, the free row below.
      const char* ranks[] = {"4", "J", "9", "2", "K", "6", "Q", "8", "A", "5"};
      for (int p = 0; p < 3; ++p) {
        // Peaks stand at 0.2, 0.5 and 0.8 of the width.
        const double px = w * (0.2 + 0.3 * p);
        card(px, h * 0.22, "", Suit::Spade, false);
        card(px - cw * 0.55, h * 0.42, "", Suit::Spade, false);
        card(px + cw * 0.55, h * 0.42, "", Suit::Spade, false);
      }
      // The suit index runs 0, 3, 2, 1 and repeats, so neighbours in the row differ in suit. The
      // cards are centred from 0.085 to 0.913 of the width.
      for (int i = 0; i < 10; ++i)
        card(w * 0.085 + i * (w * 0.092), h * 0.7, ranks[i], Suit((i * 3) % 4), true);
      break;
    }
    case 1: {  // A 7 on the waste: a 6 or an 8 may go, a 3 may not.
      card(w * 0.5, h * 0.68, "7", Suit::Club, true);
      card(w * 0.2, h * 0.3, "8", Suit::Heart, true);
      card(w * 0.8, h * 0.3, "6", Suit::Diamond, true);
      card(w * 0.5, h * 0.25, "3", Suit::Spade, true);
      cairo_set_source_rgb(cr, 1, 0.85, 0.3);
      Arrow(cr, w * 0.25, h * 0.45, w * 0.43, h * 0.6, h * 0.025);
      Arrow(cr, w * 0.75, h * 0.45, w * 0.57, h * 0.6, h * 0.025);
      // Crossed out after the cards are drawn, so the red lines lie on top of the 3.
      cairo_set_source_rgb(cr, 0.9, 0.15, 0.1);
      cairo_set_line_width(cr, h * 0.035);
      cairo_move_to(cr, w * 0.44, h * 0.14);
      cairo_line_to(cr, w * 0.56, h * 0.36);
      cairo_move_to(cr, w * 0.56, h * 0.14);
      cairo_line_to(cr, w * 0.44, h * 0.36);
      cairo_stroke(cr);
      break;
    }
    case 2: {  // A run of plays, then a draw.
      const char* ranks[] = {"5", "6", "7", "8"};
      const char* points[] = {"+10", "+20", "+30", "+40"};
      for (int i = 0; i < 4; ++i) {
        // Card and caption use the same x, which keeps the points under their card.
        card(w * (0.12 + 0.17 * i), h * 0.4, ranks[i], Suit(i % 4), true);
        cairo_set_source_rgb(cr, 1, 0.88, 0.45);
        Caption(cr, points[i], w * (0.12 + 0.17 * i), h * 0.85, h * 0.1);
      }
      card(w * 0.86, h * 0.4, "", Suit::Spade, false);
      cairo_set_source_rgb(cr, 1, 0.6, 0.5);
      Caption(cr, eng::Tr("draw -1").c_str(), w * 0.86, h * 0.85, h * 0.1);
      break;
    }
    case 3: {  // The last card goes back where it came from.
      card(w * 0.3, h * 0.35, "9", Suit::Heart, true);
      // The same rank and suit as the first card, tilted by about 6 degrees, so that the two read
      // as one card in two places.
      card(w * 0.7, h * 0.62, "9", Suit::Heart, true, 0.1);
      cairo_set_source_rgb(cr, 1, 0.85, 0.3);
      cairo_set_line_width(cr, h * 0.03);
      cairo_arc_negative(cr, w * 0.5, h * 0.62, h * 0.2, -0.2, -2.6);
      cairo_stroke(cr);
      Arrow(cr, w * 0.36, h * 0.52, w * 0.33, h * 0.6, h * 0.03);
      break;
    }
    case 4: {  // Keys and controller.
      // The side of a square key. Arrow keys are 1.1 sides apart from centre to centre, which
      // leaves a gap of a tenth of a key.
      const double k = h * 0.17;
      Key(cr, w * 0.22, h * 0.32, k, k, "^");
      Key(cr, w * 0.22 - k * 1.1, h * 0.32 + k * 1.1, k, k, "<");
      Key(cr, w * 0.22, h * 0.32 + k * 1.1, k, k, "v");
      Key(cr, w * 0.22 + k * 1.1, h * 0.32 + k * 1.1, k, k, ">");
      Key(cr, w * 0.5, h * 0.5, k * 2.4, k, "Enter");
      Key(cr, w * 0.5, h * 0.25, k * 2.4, k, "Esc");
      // A controller: body, stick and buttons.
      cairo_save(cr);
      // The controller is drawn around its own middle, so body, stick and buttons move together
      // when this point changes.
      cairo_translate(cr, w * 0.8, h * 0.48);
      board::RoundedRect(cr, -h * 0.34, -h * 0.2, h * 0.68, h * 0.4, h * 0.16);
      cairo_set_source_rgb(cr, 0.2, 0.22, 0.25);
      cairo_fill(cr);
      cairo_set_source_rgb(cr, 0.55, 0.57, 0.6);
      cairo_arc(cr, -h * 0.17, 0, h * 0.08, 0, 2 * kPi);
      cairo_fill(cr);
      const double bx = h * 0.17;
      const double by[2] = {-h * 0.06, h * 0.06};
      cairo_set_source_rgb(cr, 0.3, 0.75, 0.35);
      cairo_arc(cr, bx, by[1], h * 0.04, 0, 2 * kPi);
      cairo_fill(cr);
      cairo_set_source_rgb(cr, 0.85, 0.3, 0.25);
      cairo_arc(cr, bx + h * 0.09, by[0], h * 0.04, 0, 2 * kPi);
      cairo_fill(cr);
      cairo_restore(cr);
      // The restore brings back the dark ink left by the last key, so the captions need a light
      // colour again.
      cairo_set_source_rgb(cr, 1, 0.9, 0.6);
      Caption(cr, eng::Tr("A plays").c_str(), w * 0.86, h * 0.85, h * 0.09);
      Caption(cr, eng::Tr("B back").c_str(), w * 0.72, h * 0.85, h * 0.09);
      break;
    }
    default: {  // A finger on a card.
      card(w * 0.45, h * 0.45, "10", Suit::Diamond, true);
      cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
      cairo_arc(cr, w * 0.53, h * 0.55, h * 0.07, 0, 2 * kPi);
      cairo_fill(cr);
      cairo_set_source_rgba(cr, 1, 0.85, 0.3, 0.9);
      cairo_set_line_width(cr, h * 0.015);
      // Two rings, with radii of 0.12 and 0.17 of the height, around the dot of 0.07.
      for (int r = 1; r <= 2; ++r) {
        cairo_arc(cr, w * 0.53, h * 0.55, h * (0.07 + 0.05 * r), 0, 2 * kPi);
        cairo_stroke(cr);
      }
      break;
    }
  }
  return canvas.ToTexture("HelpPicture");
}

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
    // y grows downwards, so the smaller value lifts the middle peak above the others.
    const double top = p == 1 ? h * 0.2 : h * 0.27;
    // The two leaning cards come first and the upright one last, so that it lies in front of them.
    for (int side = -1; side <= 1; side += 2) {
      cairo_save(cr);
      cairo_translate(cr, peakX[p] + side * cw * 0.42, top + ch * 0.12);
      cairo_rotate(cr, side * 0.32);
      // Left and right take neighbouring entries, wrapping at the end: spade and heart, heart and
      // club, club and spade. The diamond, not in the list, goes on the front of the middle peak.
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
    // Measured in heights from the middle, as the subtitle's size and spacing are, so the rules
    // stay beside it if the width changes.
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
  // Reaches beyond the corners, so the darkest stop falls outside the picture. At 800 by 600 the
  // radius is 600 and the farthest corners lie about 530 from the centre.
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
  // Rows are 0.87 of a step apart and odd ones shift by half a step, which makes a nearly even
  // triangular lattice. Both loops run past the far edges, so symbols cut by the border still
  // appear.
  for (double y = step / 2; y < h + step; y += step * 0.87, ++i)
    for (double x = (i % 2) * step / 2; x < w + step; x += step) {
      cairo_save(cr);
      cairo_translate(cr, x, y);
      cairo_scale(cr, step * 0.28, step * 0.28);
      // Column plus row picks the suit, so it changes from one symbol to the next and each row
      // starts one suit further on.
      SuitPath(cr, Suit((int(x / step) + i) % 4));
      cairo_restore(cr);
    }
  cairo_set_source_rgba(cr, 1, 1, 1, 0.035);
  // One fill for the whole lattice: the paths were collected in the loops, each with its own
  // transform already applied.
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
    // The fan's pivot, below the cards. Each card turns about it by -0.42, 0 or 0.42 radian and is
    // then moved outwards along its turned axis; with the rotation after that move, it would spin
    // in place instead.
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
  // The line is 2 pixels wide and centred on this outline, so an inset of 1 keeps it whole within
  // the texture. A radius of half the height makes the ends round.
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
  // At the same size as the track, whose line covers the outer 2 pixels, an inset of 3 leaves one
  // pixel of the track showing between line and fill.
  board::RoundedRect(cr, 3, 3, w - 6, h - 6, (h - 6) / 2.0);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
  cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.92, 0.6);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.9, 0.6, 0.16);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  return canvas.ToTexture("ProgressFill");
}

eng::TexturePtr LockIconTexture(int sizePx) {
  const int s = std::max(16, sizePx);
  board::CairoCanvas canvas(s, s);
  cairo_t* cr = canvas.cr();
  // The body's top edge, by, is also the centre line of the shackle's arc, so the two stay joined
  // when it moves.
  const double bw = s * 0.62, bh = s * 0.46, bx = (s - bw) / 2, by = s * 0.44;
  // The shackle.
  cairo_set_line_width(cr, s * 0.1);
  cairo_set_source_rgb(cr, 0.72, 0.7, 0.62);
  // Angles grow clockwise on screen, so pi to 2 pi passes over the top and ends at the right,
  // where the right leg continues. The left leg needs its own move.
  cairo_arc(cr, s / 2.0, by, bw * 0.3, kPi, 2 * kPi);
  // The legs run a little below the body's top edge; the body is painted later and hides their
  // ends.
  cairo_line_to(cr, s / 2.0 + bw * 0.3, by + s * 0.05);
  cairo_move_to(cr, s / 2.0 - bw * 0.3, by);
  cairo_line_to(cr, s / 2.0 - bw * 0.3, by + s * 0.05);
  cairo_stroke(cr);
  // The body.
  board::RoundedRect(cr, bx, by, bw, bh, s * 0.07);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, by, 0, by + bh);
  cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.86, 0.45);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.78, 0.55, 0.18);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  cairo_set_line_width(cr, s * 0.03);
  // The keyhole below is filled in this same dark colour.
  cairo_set_source_rgb(cr, 0.35, 0.22, 0.06);
  cairo_stroke(cr);
  // The keyhole.
  cairo_arc(cr, s / 2.0, by + bh * 0.4, s * 0.055, 0, 2 * kPi);
  cairo_fill(cr);
  // The slot starts inside the round hole, so the two join, and widens from 0.06 to 0.09 of the
  // icon's size.
  cairo_move_to(cr, s / 2.0 - s * 0.03, by + bh * 0.42);
  cairo_line_to(cr, s / 2.0 + s * 0.03, by + bh * 0.42);
  cairo_line_to(cr, s / 2.0 + s * 0.045, by + bh * 0.78);
  cairo_line_to(cr, s / 2.0 - s * 0.045, by + bh * 0.78);
  cairo_close_path(cr);
  cairo_fill(cr);
  return canvas.ToTexture("LockIcon");
}

}  // namespace content::art
