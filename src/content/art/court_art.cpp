/*
 * Draws the picture for one half of a king, queen or jack with cairo, as filled and inked paths in
 * units where y points up. DrawCourtHalf looks up a Style for the suit and rank, then paints back
 * to front: things behind the body, robe, head, things in front, corner emblem, and last the
 * middle band and frame. The order of calls is what hides one part behind another. The helpers
 * share just the cairo context: they build a path, use it up by filling or stroking, and leave
 * their colour and line width set, so each drawing step sets its own or knowingly reuses the last.
 */
#include "content/art/court_art.h"

#include <cmath>
#include <initializer_list>

namespace content::art {
namespace {

// ---------------------------------------------------------------- look

constexpr Rgb kInk{0.14, 0.10, 0.09};     // outlines
constexpr Rgb kGold{0.96, 0.76, 0.22};
constexpr Rgb kGoldDark{0.72, 0.50, 0.10};
constexpr Rgb kSkin{0.99, 0.86, 0.72};
constexpr Rgb kCream{0.995, 0.965, 0.88};  // inside the frame
constexpr Rgb kSilver{0.86, 0.88, 0.92};
constexpr Rgb kWhite{1.0, 1.0, 0.98};
constexpr Rgb kLeaf{0.24, 0.55, 0.25};
// Default pen width. Strokes follow the current scale, so inside the enlarged head it comes out as
// 0.014 * 1.2 = 0.0168.
constexpr double kLine = 0.014;

constexpr double kFrameX = 0.84;  // clear of the corner index
constexpr double kFrameTop = 1.42;

// StyleFor gives each of the twelve cards a different one. HeldBehind and HeldInFront both switch
// on it and must agree on position. HeldBehind ignores values it doesn't list, so a new value
// needs a case in HeldInFront, or no hand is drawn for it.
enum class Held { Sword, SwordBehind, Axe, Orb, Rose, Sceptre, Tulip, Daisy, Leaf, Spear, Halberd, Arrow };

// StyleFor fills this by position, and the four colours share a type, so two swapped colours still
// compile. Primary is the main cloth and also colours the king's cap and the jack's beret;
// secondary and trim colour the details; hair also gives the darker brows and beard strands.
struct Style {
  Rgb primary, secondary, trim, hair;
  Held held;
  // Scales the sideways shift of the pupils and the bend of the nose; 0 looks straight ahead, and
  // values between would work too.
  double gaze;  // -1 looks left, 1 looks right
};

// Each suit tests king, then queen, and lets the jack fall through to the last return.
Style StyleFor(Suit suit, Court court) {
  const Rgb crimson{0.80, 0.12, 0.16}, royal{0.18, 0.32, 0.68}, amber{0.97, 0.60, 0.14},
      deepRed{0.70, 0.09, 0.15}, teal{0.08, 0.55, 0.56}, navy{0.14, 0.22, 0.52},
      charcoal{0.17, 0.17, 0.20}, green{0.10, 0.48, 0.30}, wine{0.62, 0.12, 0.18};
  const Rgb brown{0.45, 0.28, 0.15}, grey{0.86, 0.86, 0.89}, auburn{0.66, 0.30, 0.12},
      black{0.16, 0.13, 0.12}, blonde{0.94, 0.76, 0.34};
  switch (suit) {
    case Suit::Heart:
      if (court == Court::King) return {crimson, royal, kGold, brown, Held::SwordBehind, 1};
      if (court == Court::Queen) return {crimson, royal, kGold, blonde, Held::Rose, -1};
      return {royal, crimson, kGold, blonde, Held::Leaf, -1};
    case Suit::Diamond:
      if (court == Court::King) return {amber, deepRed, teal, auburn, Held::Axe, -1};
      if (court == Court::Queen) return {deepRed, amber, teal, auburn, Held::Tulip, 1};
      return {amber, teal, deepRed, black, Held::Halberd, 1};
    case Suit::Spade:
      if (court == Court::King) return {navy, charcoal, kGold, grey, Held::Sword, 0};
      if (court == Court::Queen) return {charcoal, navy, kGold, black, Held::Sceptre, 1};
      return {navy, kGold, charcoal, brown, Held::Spear, 1};
    case Suit::Club:
      if (court == Court::King) return {green, charcoal, wine, black, Held::Orb, 1};
      if (court == Court::Queen) return {green, wine, kGold, brown, Held::Daisy, -1};
      return {wine, green, kGold, auburn, Held::Arrow, -1};
  }
  // Reached only by a suit value outside the four cases; it keeps the function returning a
  // complete style.
  return {crimson, royal, kGold, brown, Held::Sword, 0};
}

// Multiplies each channel without clamping, so f belongs between 0 and 1: 0.7 keeps 70 percent of
// the brightness.
Rgb Darker(Rgb c, double f) { return {c.r * f, c.g * f, c.b * f}; }

// ---------------------------------------------------------------- helpers

void Set(cairo_t* cr, Rgb c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

// Strokes the current path and clears it, so a shape that is needed again must be built again. The
// ink colour and the width stay set afterwards.
void Outline(cairo_t* cr, double width = kLine) {
  Set(cr, kInk);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
}

// The fill keeps the path so the same shape can be stroked. Stroking second puts the line over the
// fill's edge, half its width inside and half outside.
void FillOutline(cairo_t* cr, Rgb fill, double width = kLine) {
  Set(cr, fill);
  cairo_fill_preserve(cr);
  Outline(cr, width);
}

// Adds an ellipse to the path by scaling a unit circle. The scale is undone before anyone strokes,
// so the pen keeps an even width; cairo_restore does not drop the path. The new sub-path avoids a
// joining line from the previous point. Both radii must be non-zero, since cairo puts the context
// into an error state on a zero scale.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

void Circle(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
}

// Takes two opposite corners, not a corner and a size: (-0.085, -0.2, 0.085, 0.6) is 0.17 wide and
// 0.8 high.
void Rect(cairo_t* cr, double x0, double y0, double x1, double y1) { cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0); }

// A suit symbol centred at (cx, cy), `size` tall, upright in these y-up units.
void Emblem(cairo_t* cr, Suit suit, double cx, double cy, double size, Rgb ink) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // The negative y scale turns the symbol over for these y-up units. The path outlives the restore
  // below, so the fill happens in the caller's scale.
  cairo_scale(cr, size, -size);
  SuitPath(cr, suit);
  cairo_restore(cr);
  Set(cr, ink);
  cairo_fill(cr);
}

// ---------------------------------------------------------------- body

// Shoulders and arms, from the neckline down past the middle of the card.
void RobePath(cairo_t* cr) {
  // The left and right sides mirror each other about x = 0. The bottom edge at y = -0.1 lies under
  // the gold band that DrawCourtHalf paints later, so its outline never shows.
  cairo_move_to(cr, -0.68, -0.1);
  cairo_curve_to(cr, -0.68, 0.12, -0.66, 0.26, -0.62, 0.36);
  cairo_curve_to(cr, -0.58, 0.46, -0.50, 0.51, -0.38, 0.53);
  cairo_curve_to(cr, -0.26, 0.55, -0.16, 0.56, -0.12, 0.59);
  cairo_line_to(cr, 0.12, 0.59);
  cairo_curve_to(cr, 0.16, 0.56, 0.26, 0.55, 0.38, 0.53);
  cairo_curve_to(cr, 0.50, 0.51, 0.58, 0.46, 0.62, 0.36);
  cairo_curve_to(cr, 0.66, 0.26, 0.68, 0.12, 0.68, -0.1);
  cairo_close_path(cr);
}

// Works in two stages: cloth patterns clipped to the robe's shape, then the outline and the
// collar, neckline or ruff without that clip. The last branch of each chain is the jack.
void Robe(cairo_t* cr, const Style& st, Court court) {
  // Neck first; the robe's neckline overlaps it.
  Rect(cr, -0.075, 0.45, 0.075, 0.64);
  FillOutline(cr, kSkin);

  cairo_save(cr);
  RobePath(cr);
  // Clipping to the robe lets the patterns below overrun its edges freely; the path is kept for
  // the base colour. The restore after the patterns ends the clip.
  cairo_clip_preserve(cr);
  Set(cr, st.primary);
  cairo_fill(cr);
  if (court == Court::King) {
    // Split robe: the right side in the second colour, with a gold placket.
    Rect(cr, 0, -0.2, 1, 1);
    Set(cr, st.secondary);
    cairo_fill(cr);
    for (double x : {-0.45, 0.45}) {  // brocade dots
      for (int i = 0; i < 4; ++i) {
        // Odd and even dots step to opposite sides, giving a zigzag: around x = 0.45 they fall at
        // 0.37, 0.53, 0.37, 0.53 while y climbs from 0.08 to 0.38.
        Circle(cr, x + (i % 2 ? 0.08 : -0.08), 0.08 + i * 0.1, 0.022);
        Set(cr, st.trim);
        cairo_fill(cr);
      }
    }
    Rect(cr, -0.085, -0.2, 0.085, 0.6);
    FillOutline(cr, kGold);
    for (int i = 0; i < 3; ++i) {
      Ellipse(cr, 0, 0.08 + i * 0.12, 0.035, 0.045);
      // Buttons alternate primary, secondary, primary going up, at y = 0.08, 0.20 and 0.32, below
      // the ermine collar.
      FillOutline(cr, i % 2 ? st.secondary : st.primary, 0.01);
    }
  } else if (court == Court::Queen) {
    // Gown with a pointed bodice in the second colour.
    cairo_move_to(cr, -0.32, 0.58);
    cairo_line_to(cr, 0, -0.1);
    cairo_line_to(cr, 0.32, 0.58);
    cairo_close_path(cr);
    Set(cr, st.secondary);
    cairo_fill_preserve(cr);
    Set(cr, st.trim);
    cairo_set_line_width(cr, 0.035);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {  // lacing
      const double y = 0.08 + i * 0.1;
      // The laces widen with the bodice. At y = 0.08 they reach 0.074 from the middle where the
      // bodice is about 0.085 wide on each side; at y = 0.38 they reach 0.164 of about 0.226.
      cairo_move_to(cr, -0.05 - y * 0.3, y + 0.03);
      cairo_line_to(cr, 0.05 + y * 0.3, y - 0.01);
      Set(cr, st.trim);
      cairo_set_line_width(cr, 0.014);
      cairo_stroke(cr);
    }
    // Puffed sleeves with trim bands.
    for (double s : {-1.0, 1.0}) {
      Ellipse(cr, s * 0.52, 0.34, 0.16, 0.19);
      FillOutline(cr, Darker(st.primary, 0.85));
      cairo_move_to(cr, s * 0.40, 0.20);
      cairo_curve_to(cr, s * 0.48, 0.28, s * 0.52, 0.40, s * 0.50, 0.52);
      Set(cr, st.trim);
      cairo_set_line_width(cr, 0.03);
      cairo_stroke(cr);
    }
  } else {
    // Tunic with broad vertical stripes and a belt-high sash.
    for (int i = -3; i <= 3; i += 2) {
      // i takes -3, -1, 1 and 3, so the stripes centre on -0.36, -0.12, 0.12 and 0.36, each 0.10
      // wide with 0.14 of the main colour between them.
      Rect(cr, i * 0.12 - 0.05, -0.2, i * 0.12 + 0.05, 0.8);
      Set(cr, st.secondary);
      cairo_fill(cr);
    }
    // The sash runs to x = -0.7 and 0.7, beyond the robe's widest 0.68, so the clip cuts off its
    // inked ends and it seems to wrap around the body.
    cairo_move_to(cr, -0.7, 0.40);
    cairo_line_to(cr, 0.7, 0.08);
    cairo_line_to(cr, 0.7, -0.02);
    cairo_line_to(cr, -0.7, 0.30);
    cairo_close_path(cr);
    FillOutline(cr, st.trim);
  }
  cairo_restore(cr);
  // Built again because the fill used up the first path. Stroking after the restore matters: under
  // the clip the outer half of the line would be lost.
  RobePath(cr);
  Outline(cr);

  if (court == Court::King) {
    // Ermine collar across the shoulders.
    cairo_move_to(cr, -0.62, 0.38);
    cairo_curve_to(cr, -0.52, 0.52, -0.26, 0.60, 0, 0.58);
    cairo_curve_to(cr, 0.26, 0.60, 0.52, 0.52, 0.62, 0.38);
    cairo_line_to(cr, 0.58, 0.28);
    cairo_curve_to(cr, 0.44, 0.42, 0.22, 0.47, 0, 0.45);
    cairo_curve_to(cr, -0.22, 0.47, -0.44, 0.42, -0.58, 0.28);
    cairo_close_path(cr);
    FillOutline(cr, kWhite);
    for (double x : {-0.46, -0.27, -0.09, 0.09, 0.27, 0.46}) {
      // Lifts the tails towards the middle to follow the collar's arch: about 0.496 at x = 0.09
      // and 0.436 at x = 0.46.
      const double y = 0.43 + 0.08 * (1 - std::fabs(x) / 0.5);
      cairo_move_to(cr, x, y + 0.03);
      cairo_curve_to(cr, x - 0.018, y, x - 0.01, y - 0.03, x, y - 0.04);
      cairo_curve_to(cr, x + 0.01, y - 0.03, x + 0.018, y, x, y + 0.03);
      Set(cr, kInk);
      cairo_fill(cr);
    }
  } else if (court == Court::Queen) {
    // Square neckline and a pearl necklace.
    cairo_move_to(cr, -0.15, 0.585);
    cairo_line_to(cr, -0.11, 0.44);
    cairo_line_to(cr, 0.11, 0.44);
    cairo_line_to(cr, 0.15, 0.585);
    cairo_close_path(cr);
    FillOutline(cr, kSkin);
    for (int i = 0; i <= 6; ++i) {
      const double t = i / 6.0;
      // Half a sine wave hangs the seven pearls in a curve: y is 0.55 at both ends and 0.49 in the
      // middle.
      const double x = -0.11 + 0.22 * t, y = 0.55 - 0.06 * std::sin(M_PI * t);
      Circle(cr, x, y, 0.016);
      FillOutline(cr, kWhite, 0.006);
    }
  } else {
    // A white ruff.
    for (int i = 0; i < 7; ++i) {
      const double x = -0.18 + i * 0.06;
      // The folds are 0.08 wide but only 0.06 apart, so each overlaps the one before and the ruff
      // has no gaps.
      Ellipse(cr, x, 0.575, 0.04, 0.035);
      FillOutline(cr, kWhite, 0.01);
    }
  }
}

// ---------------------------------------------------------------- head

// Head parts are drawn around a neck at y = 0.68 and then enlarged about the
// body's neck.
constexpr double kHeadY = 0.88, kFaceRx = 0.165, kFaceRy = 0.205;
// The height on the body where the head's own neck, y = 0.68, is placed, and the enlargement about
// that point.
constexpr double kNeckY = 0.56, kHeadScale = 1.2;

// Must run before Face, which covers the inner part of the hair. Here the last branch is the king,
// not the jack as in Robe.
void HairBehind(cairo_t* cr, const Style& st, Court court) {
  if (court == Court::Queen) {
    cairo_move_to(cr, -0.27, 0.46);
    cairo_curve_to(cr, -0.33, 0.70, -0.32, 0.96, -0.20, 1.06);
    cairo_curve_to(cr, -0.10, 1.14, 0.10, 1.14, 0.20, 1.06);
    cairo_curve_to(cr, 0.32, 0.96, 0.33, 0.70, 0.27, 0.46);
    cairo_curve_to(cr, 0.22, 0.43, 0.16, 0.46, 0.13, 0.55);
    cairo_line_to(cr, -0.13, 0.55);
    cairo_curve_to(cr, -0.16, 0.46, -0.22, 0.43, -0.27, 0.46);
    cairo_close_path(cr);
    FillOutline(cr, st.hair);
    // Strands.
    for (double s : {-1.0, 1.0})
      for (int i = 0; i < 3; ++i) {
        // Strands go on before the face and stay near the hair's sides, shifting outwards and
        // starting lower with each step.
        cairo_move_to(cr, s * (0.19 + i * 0.03), 1.0 - i * 0.04);
        cairo_curve_to(cr, s * (0.26 + i * 0.02), 0.85, s * (0.25 + i * 0.01), 0.65, s * (0.21 + i * 0.02), 0.50);
        Set(cr, Darker(st.hair, 0.75));
        cairo_set_line_width(cr, 0.01);
        cairo_stroke(cr);
      }
  } else if (court == Court::Jack) {
    // Slightly larger than the face and centred 0.01 higher, so hair shows 0.04 wide at the sides,
    // while both ellipses end at y = 0.675 and none hangs below the chin.
    Ellipse(cr, 0, kHeadY + 0.01, 0.205, 0.215);
    FillOutline(cr, st.hair);
    for (double s : {-1.0, 1.0})
      for (int i = 0; i < 3; ++i) {
        Circle(cr, s * (0.19 - i * 0.006), 0.95 - i * 0.075, 0.045);
        FillOutline(cr, st.hair, 0.01);
      }
  } else {
    for (double s : {-1.0, 1.0}) {
      // Centred on the side edge of the face, so Face hides the inner half and a tuft remains on
      // each side.
      Ellipse(cr, s * 0.165, 0.93, 0.06, 0.11);
      FillOutline(cr, st.hair);
    }
  }
}

// Builds up in layers, features over skin, then beard or lips, then the fringe. The headwear comes
// later and covers the top of the forehead.
void Face(cairo_t* cr, const Style& st, Court court) {
  Ellipse(cr, 0, kHeadY, kFaceRx, kFaceRy);
  FillOutline(cr, kSkin);
  // Cheeks.
  for (double s : {-1.0, 1.0}) {
    Ellipse(cr, s * 0.095, 0.835, 0.04, 0.025);
    cairo_set_source_rgba(cr, 0.95, 0.45, 0.45, 0.35);
    cairo_fill(cr);
  }
  // Eyes and brows.
  for (double s : {-1.0, 1.0}) {
    Ellipse(cr, s * 0.066, 0.905, 0.036, 0.021);
    FillOutline(cr, kWhite, 0.008);
    // Both pupils move the same way, not mirrored. With gaze -1 the right-hand pupil centres on
    // 0.052 and reaches 0.037, still inside the white that begins at 0.030.
    Circle(cr, s * 0.066 + st.gaze * 0.014, 0.903, 0.015);
    Set(cr, kInk);
    cairo_fill(cr);
    cairo_move_to(cr, s * 0.025, 0.945);
    cairo_curve_to(cr, s * 0.05, 0.965, s * 0.09, 0.965, s * 0.11, 0.945);
    Set(cr, Darker(st.hair, 0.6));
    cairo_set_line_width(cr, court == Court::Queen ? 0.01 : 0.016);
    cairo_stroke(cr);
  }
  // Nose.
  cairo_move_to(cr, 0.004, 0.895);
  cairo_curve_to(cr, -0.012 + st.gaze * 0.01, 0.86, -0.03 + st.gaze * 0.012, 0.835, 0.0 + st.gaze * 0.01, 0.83);
  Set(cr, Darker(kSkin, 0.6));
  cairo_set_line_width(cr, 0.011);
  cairo_stroke(cr);

  if (court == Court::King) {
    // Full beard below the cheeks, with the mouth and moustache over it.
    cairo_move_to(cr, -0.17, 0.88);
    cairo_curve_to(cr, -0.20, 0.70, -0.11, 0.55, 0, 0.54);
    cairo_curve_to(cr, 0.11, 0.55, 0.20, 0.70, 0.17, 0.88);
    cairo_curve_to(cr, 0.13, 0.80, 0.07, 0.79, 0, 0.795);
    cairo_curve_to(cr, -0.07, 0.79, -0.13, 0.80, -0.17, 0.88);
    cairo_close_path(cr);
    FillOutline(cr, st.hair);
    for (double x : {-0.09, -0.03, 0.03, 0.09}) {
      cairo_move_to(cr, x * 1.2, 0.74);
      // The factors shrink from 1.2 to 0.6 going down, so the strands draw together towards the
      // beard's tip: the one for x = 0.09 runs from 0.108 to 0.054.
      cairo_curve_to(cr, x * 1.1, 0.68, x * 0.9, 0.63, x * 0.6, 0.58);
      Set(cr, Darker(st.hair, 0.7));
      cairo_set_line_width(cr, 0.009);
      cairo_stroke(cr);
    }
    // The mouth has to follow the beard, whose upper edge lies at about y = 0.795, or it would be
    // painted over.
    Ellipse(cr, 0, 0.765, 0.035, 0.014);
    FillOutline(cr, {0.72, 0.22, 0.22}, 0.006);
    for (double s : {-1.0, 1.0}) {
      cairo_move_to(cr, 0, 0.81);
      cairo_curve_to(cr, s * 0.05, 0.83, s * 0.10, 0.80, s * 0.12, 0.77);
      cairo_curve_to(cr, s * 0.09, 0.785, s * 0.05, 0.79, 0, 0.79);
      cairo_close_path(cr);
      FillOutline(cr, st.hair, 0.008);
    }
  } else {
    cairo_move_to(cr, -0.04, 0.785);
    cairo_curve_to(cr, -0.015, 0.77, 0.015, 0.77, 0.04, 0.785);
    cairo_curve_to(cr, 0.015, 0.755, -0.015, 0.755, -0.04, 0.785);
    cairo_close_path(cr);
    Set(cr, court == Court::Queen ? Rgb{0.82, 0.16, 0.22} : Rgb{0.76, 0.30, 0.28});
    cairo_fill(cr);
  }

  // Fringe over the forehead.
  if (court == Court::Queen) {
    cairo_move_to(cr, -0.17, 0.93);
    cairo_curve_to(cr, -0.17, 1.06, -0.08, 1.10, 0, 1.09);
    cairo_curve_to(cr, 0.08, 1.10, 0.17, 1.06, 0.17, 0.93);
    cairo_curve_to(cr, 0.14, 1.0, 0.06, 1.02, 0.0, 1.0);
    cairo_curve_to(cr, -0.06, 1.02, -0.14, 1.0, -0.17, 0.93);
    cairo_close_path(cr);
    FillOutline(cr, st.hair);
  } else if (court == Court::Jack) {
    cairo_move_to(cr, -0.17, 0.95);
    cairo_curve_to(cr, -0.15, 1.06, 0.15, 1.06, 0.17, 0.95);
    cairo_curve_to(cr, 0.1, 1.0, 0.04, 0.985, 0.0, 1.0);
    cairo_curve_to(cr, -0.04, 0.985, -0.1, 1.0, -0.17, 0.95);
    cairo_close_path(cr);
    FillOutline(cr, st.hair);
  }
}

void Pearl(cairo_t* cr, double x, double y, double r) {
  Circle(cr, x, y, r);
  FillOutline(cr, kWhite, 0.008);
}

void Jewel(cairo_t* cr, double x, double y, double rx, double ry, Rgb c) {
  Ellipse(cr, x, y, rx, ry);
  FillOutline(cr, c, 0.008);
}

void KingCrown(cairo_t* cr, const Style& st) {
  // Velvet cap inside the crown.
  cairo_move_to(cr, -0.17, 1.1);
  cairo_curve_to(cr, -0.17, 1.30, 0.17, 1.30, 0.17, 1.1);
  cairo_close_path(cr);
  FillOutline(cr, st.primary);
  // Five points.
  const double tipX[] = {-0.205, -0.105, 0, 0.105, 0.205};
  const double tipY[] = {1.25, 1.28, 1.31, 1.28, 1.25};
  cairo_move_to(cr, -0.19, 1.1);
  for (int i = 0; i < 5; ++i) {
    cairo_line_to(cr, tipX[i], tipY[i]);
    // Drops to a notch midway between neighbouring tips, such as x = -0.155 between -0.205 and
    // -0.105. The test stops before the last tip, which has no neighbour to read.
    if (i < 4) cairo_line_to(cr, (tipX[i] + tipX[i + 1]) / 2, 1.17);
  }
  cairo_line_to(cr, 0.19, 1.1);
  cairo_close_path(cr);
  FillOutline(cr, kGold);
  for (int i = 0; i < 5; ++i) Pearl(cr, tipX[i], tipY[i] + 0.01, 0.022);
  // Band with jewels.
  Rect(cr, -0.20, 1.03, 0.20, 1.11);
  // The band reaches 1.11, just over the crown's base line at 1.10, and so hides it; the jewels
  // need to come after it.
  FillOutline(cr, kGold);
  Jewel(cr, -0.12, 1.07, 0.025, 0.022, st.secondary);
  Jewel(cr, 0, 1.07, 0.03, 0.026, {0.85, 0.1, 0.15});
  Jewel(cr, 0.12, 1.07, 0.025, 0.022, st.secondary);
  Jewel(cr, 0, 1.22, 0.022, 0.03, st.trim);
}

void QueenCrown(cairo_t* cr, const Style& st) {
  cairo_move_to(cr, -0.15, 1.10);
  cairo_curve_to(cr, -0.15, 1.18, -0.12, 1.22, -0.10, 1.24);
  cairo_curve_to(cr, -0.08, 1.20, -0.05, 1.17, -0.035, 1.17);
  cairo_curve_to(cr, -0.03, 1.22, -0.01, 1.27, 0, 1.31);
  cairo_curve_to(cr, 0.01, 1.27, 0.03, 1.22, 0.035, 1.17);
  cairo_curve_to(cr, 0.05, 1.17, 0.08, 1.20, 0.10, 1.24);
  cairo_curve_to(cr, 0.12, 1.22, 0.15, 1.18, 0.15, 1.10);
  cairo_close_path(cr);
  FillOutline(cr, kGold);
  Pearl(cr, -0.10, 1.255, 0.018);
  Pearl(cr, 0.10, 1.255, 0.018);
  Pearl(cr, 0, 1.325, 0.02);
  // Drawn after the points so that it covers their lower edge at 1.10; the small pearls leave the
  // middle free for the jewel.
  Rect(cr, -0.16, 1.05, 0.16, 1.11);
  FillOutline(cr, kGold);
  Jewel(cr, 0, 1.17, 0.02, 0.028, st.secondary);
  for (double x : {-0.1, -0.05, 0.05, 0.1}) Pearl(cr, x, 1.08, 0.012);
  Jewel(cr, 0, 1.08, 0.022, 0.02, {0.85, 0.1, 0.15});
}

void JackHat(cairo_t* cr, const Style& st) {
  // Feather first, so the hat covers its quill.
  cairo_move_to(cr, 0.10, 1.12);
  cairo_curve_to(cr, 0.16, 1.28, 0.32, 1.37, 0.46, 1.36);
  cairo_curve_to(cr, 0.40, 1.33, 0.30, 1.24, 0.26, 1.12);
  cairo_close_path(cr);
  FillOutline(cr, st.trim);
  cairo_move_to(cr, 0.14, 1.13);
  cairo_curve_to(cr, 0.21, 1.26, 0.32, 1.33, 0.44, 1.355);
  Set(cr, kInk);
  cairo_set_line_width(cr, 0.008);
  cairo_stroke(cr);
  // A tilted beret with a brim band.
  cairo_save(cr);
  cairo_translate(cr, 0.02, 1.11);
  // About 7 degrees. With y up, a positive angle raises the hat's right side, where the feather
  // is. Brim and pearls share the turned axes, so they tilt with it.
  cairo_rotate(cr, 0.12);
  Ellipse(cr, 0, 0.03, 0.27, 0.085);
  FillOutline(cr, st.primary);
  Rect(cr, -0.19, -0.04, 0.19, 0.03);
  FillOutline(cr, st.secondary);
  for (double x : {-0.12, 0.0, 0.12}) Pearl(cr, x, -0.005, 0.014);
  cairo_restore(cr);
}

// ---------------------------------------------------------------- held things

void Hand(cairo_t* cr, double x, double y) {
  Ellipse(cr, x, y, 0.06, 0.05);
  FillOutline(cr, kSkin);
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, x - 0.035, y + 0.02 - i * 0.02);
    cairo_line_to(cr, x + 0.01, y + 0.02 - i * 0.02);
    Set(cr, Darker(kSkin, 0.7));
    cairo_set_line_width(cr, 0.006);
    cairo_stroke(cr);
  }
}

// Makes a pointed outline from the blade's direction and its normal, then a centre line. The two
// ends must differ, because the length is a divisor, and the blade should be longer than three
// half-widths or the taper would begin behind the guard.
void Blade(cairo_t* cr, double x0, double y0, double x1, double y1, double halfWidth) {
  // A straight blade from the guard (x0, y0) to the point (x1, y1).
  const double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
  const double nx = -dy / len * halfWidth, ny = dx / len * halfWidth;
  // The taper starts three half-widths before the point. For the upright sword, from y = 0.34 to
  // 1.30 with half-width 0.028, that is at y = 1.216.
  const double bx = x1 - dx / len * halfWidth * 3, by = y1 - dy / len * halfWidth * 3;
  cairo_move_to(cr, x0 + nx, y0 + ny);
  cairo_line_to(cr, bx + nx, by + ny);
  cairo_line_to(cr, x1, y1);
  cairo_line_to(cr, bx - nx, by - ny);
  cairo_line_to(cr, x0 - nx, y0 - ny);
  cairo_close_path(cr);
  FillOutline(cr, kSilver);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, bx, by);
  Set(cr, Darker(kSilver, 0.7));
  cairo_set_line_width(cr, 0.008);
  cairo_stroke(cr);
}

void Sword(cairo_t* cr, double gx, double gy, double angle, double length) {
  // Guard at (gx, gy); the blade points along `angle` (radians from +x).
  const double ux = std::cos(angle), uy = std::sin(angle);
  // The blade comes first so the cross guard covers its square base.
  Blade(cr, gx, gy, gx + ux * length, gy + uy * length, 0.028);
  cairo_save(cr);
  cairo_translate(cr, gx, gy);
  // From here +x runs along the blade, so the grip and pommel at negative x lie behind the guard
  // whatever the angle.
  cairo_rotate(cr, angle);
  Rect(cr, -0.02, -0.11, 0.02, 0.11);  // cross guard
  FillOutline(cr, kGold);
  Rect(cr, -0.16, -0.02, -0.02, 0.02);  // grip
  FillOutline(cr, {0.45, 0.26, 0.12});
  Circle(cr, -0.18, 0, 0.03);
  FillOutline(cr, kGold);
  cairo_restore(cr);
}

void Pole(cairo_t* cr, double x, double y0, double y1, Rgb c = {0.55, 0.34, 0.16}) {
  Rect(cr, x - 0.018, y0, x + 0.018, y1);
  FillOutline(cr, c, 0.01);
}

// (x, y) is the base of the bloom, and the stem starts at (x - 0.02, y - 0.30). HeldInFront passes
// (0.36, 0.62), which puts that end at (0.34, 0.32), under the hand it draws at (0.34, 0.30).
void Flower(cairo_t* cr, Held kind, const Style& st, double x, double y) {
  // Stem and leaves from the hand up to the bloom.
  cairo_move_to(cr, x - 0.02, y - 0.30);
  cairo_curve_to(cr, x - 0.04, y - 0.18, x + 0.02, y - 0.1, x, y);
  Set(cr, {0.2, 0.45, 0.2});
  cairo_set_line_width(cr, 0.02);
  cairo_stroke(cr);
  for (double s : {-1.0, 1.0}) {
    // Sets the leaves at different heights: for y = 0.62 the left one joins at 0.42 and the right
    // one at 0.48.
    const double ly = y - 0.17 + s * 0.03;
    cairo_move_to(cr, x - 0.015, ly);
    cairo_curve_to(cr, x + s * 0.04, ly + 0.06, x + s * 0.10, ly + 0.05, x + s * 0.12, ly + 0.02);
    cairo_curve_to(cr, x + s * 0.09, ly - 0.02, x + s * 0.04, ly - 0.02, x - 0.015, ly);
    cairo_close_path(cr);
    FillOutline(cr, kLeaf, 0.008);
  }
  switch (kind) {
    case Held::Rose:
      Circle(cr, x, y + 0.02, 0.075);
      FillOutline(cr, {0.85, 0.12, 0.18});
      cairo_arc(cr, x, y + 0.02, 0.045, 0.3, 5.5);
      // No new sub-path is begun, so cairo links the end of the first arc to the start of this one
      // and the two stroke as a single spiral.
      cairo_arc(cr, x + 0.005, y + 0.025, 0.02, 0, 4.5);
      Set(cr, {0.55, 0.05, 0.1});
      cairo_set_line_width(cr, 0.01);
      cairo_stroke(cr);
      break;
    case Held::Tulip:
      cairo_move_to(cr, x - 0.07, y + 0.11);
      cairo_line_to(cr, x - 0.035, y + 0.06);
      cairo_line_to(cr, x, y + 0.12);
      cairo_line_to(cr, x + 0.035, y + 0.06);
      cairo_line_to(cr, x + 0.07, y + 0.11);
      cairo_curve_to(cr, x + 0.08, y + 0.02, x + 0.05, y - 0.02, x, y - 0.02);
      cairo_curve_to(cr, x - 0.05, y - 0.02, x - 0.08, y + 0.02, x - 0.07, y + 0.11);
      cairo_close_path(cr);
      FillOutline(cr, st.secondary);
      break;
    default:  // daisy
      for (int i = 0; i < 10; ++i) {
        // Ten petals, 36 degrees apart. Each spans 0.01 to 0.10 from the centre, and the gold disc
        // of radius 0.032 covers their inner ends.
        const double a = i * M_PI / 5;
        cairo_save(cr);
        cairo_translate(cr, x, y + 0.03);
        cairo_rotate(cr, a);
        Ellipse(cr, 0.055, 0, 0.045, 0.018);
        cairo_restore(cr);
        FillOutline(cr, kWhite, 0.006);
      }
      Circle(cr, x, y + 0.03, 0.032);
      FillOutline(cr, kGold, 0.008);
      break;
  }
}

// Things held behind the body are drawn before it.
void HeldBehind(cairo_t* cr, const Style& st) {
  switch (st.held) {
    // The blade rises at about 49 degrees from the left hip, behind the head, to a tip near (0.28,
    // 1.25).
    case Held::SwordBehind: Sword(cr, -0.50, 0.34, 0.86, 1.2); break;
    case Held::Sword: Sword(cr, 0.52, 0.34, M_PI / 2, 0.96); break;
    case Held::Axe:
      Pole(cr, 0.54, 0.10, 1.22);
      cairo_move_to(cr, 0.56, 1.02);
      cairo_curve_to(cr, 0.66, 1.04, 0.74, 1.0, 0.78, 0.96);
      cairo_curve_to(cr, 0.82, 1.08, 0.82, 1.22, 0.78, 1.34);
      cairo_curve_to(cr, 0.74, 1.30, 0.66, 1.26, 0.56, 1.28);
      cairo_close_path(cr);
      FillOutline(cr, kSilver);
      cairo_move_to(cr, 0.52, 1.10);
      cairo_line_to(cr, 0.42, 1.16);
      cairo_line_to(cr, 0.52, 1.22);
      cairo_close_path(cr);
      FillOutline(cr, kSilver);
      Circle(cr, 0.54, 1.25, 0.03);
      FillOutline(cr, kGold);
      break;
    case Held::Spear:
      Pole(cr, 0.56, 0.06, 1.16);
      cairo_move_to(cr, 0.56, 1.35);
      cairo_curve_to(cr, 0.62, 1.30, 0.62, 1.20, 0.56, 1.14);
      cairo_curve_to(cr, 0.50, 1.20, 0.50, 1.30, 0.56, 1.39);
      cairo_close_path(cr);
      FillOutline(cr, kSilver);
      Rect(cr, 0.52, 1.11, 0.60, 1.15);
      FillOutline(cr, st.trim, 0.008);
      break;
    case Held::Halberd:
      Pole(cr, 0.58, 0.06, 1.24);
      cairo_move_to(cr, 0.58, 1.36);
      cairo_line_to(cr, 0.61, 1.24);
      cairo_line_to(cr, 0.55, 1.24);
      cairo_close_path(cr);
      FillOutline(cr, kSilver);
      cairo_move_to(cr, 0.60, 1.22);
      cairo_curve_to(cr, 0.70, 1.22, 0.76, 1.18, 0.79, 1.12);
      cairo_curve_to(cr, 0.80, 1.04, 0.78, 0.98, 0.76, 0.94);
      cairo_curve_to(cr, 0.72, 1.0, 0.66, 1.04, 0.60, 1.04);
      cairo_close_path(cr);
      FillOutline(cr, kSilver);
      cairo_move_to(cr, 0.56, 1.16);
      cairo_line_to(cr, 0.46, 1.12);
      cairo_line_to(cr, 0.56, 1.08);
      cairo_close_path(cr);
      FillOutline(cr, kSilver);
      break;
    case Held::Arrow:
      Pole(cr, 0.54, 0.04, 1.20, {0.70, 0.50, 0.26});
      cairo_move_to(cr, 0.54, 1.35);
      cairo_line_to(cr, 0.60, 1.20);
      cairo_line_to(cr, 0.48, 1.20);
      cairo_close_path(cr);
      FillOutline(cr, kSilver);
      for (double s : {-1.0, 1.0}) {
        // One vane of the fletching, mirrored to either side of the shaft and set above the
        // shoulder so that the robe does not cover it.
        cairo_move_to(cr, 0.54, 0.72);
        cairo_line_to(cr, 0.54 + s * 0.07, 0.66);
        cairo_line_to(cr, 0.54 + s * 0.07, 0.56);
        cairo_line_to(cr, 0.54, 0.62);
        cairo_close_path(cr);
        FillOutline(cr, st.secondary, 0.008);
      }
      break;
    case Held::Sceptre:
      Pole(cr, 0.46, 0.16, 1.02, kGold);
      Circle(cr, 0.46, 1.07, 0.05);
      FillOutline(cr, kGold);
      Emblem(cr, Suit::Spade, 0.46, 1.20, 0.14, SuitInk(Suit::Spade));
      break;
    default: break;
  }
}

// Each hand sits on the x of its pole in HeldBehind, for example 0.54 for the axe, so moving one
// means moving the other. For the swords it sits on the grip behind the guard.
void HeldInFront(cairo_t* cr, const Style& st) {
  switch (st.held) {
    case Held::SwordBehind: Hand(cr, -0.56, 0.30); break;
    case Held::Sword: Hand(cr, 0.52, 0.24); break;
    case Held::Axe: Hand(cr, 0.54, 0.36); break;
    case Held::Spear: Hand(cr, 0.56, 0.40); break;
    case Held::Halberd: Hand(cr, 0.58, 0.42); break;
    case Held::Arrow: Hand(cr, 0.54, 0.34); break;
    case Held::Sceptre: Hand(cr, 0.46, 0.34); break;
    case Held::Orb:
      // This staff is drawn in front of the robe, unlike the sceptre's, with its own hand; the orb
      // and a second hand follow on the left.
      Pole(cr, 0.48, 0.14, 1.0, kGold);
      Circle(cr, 0.48, 1.03, 0.045);
      FillOutline(cr, kGold);
      Emblem(cr, Suit::Club, 0.48, 1.15, 0.13, SuitInk(Suit::Club));
      Hand(cr, 0.48, 0.32);
      Circle(cr, -0.46, 0.40, 0.1);
      FillOutline(cr, kGold);
      cairo_move_to(cr, -0.56, 0.40);
      cairo_line_to(cr, -0.36, 0.40);
      cairo_move_to(cr, -0.46, 0.40);
      cairo_line_to(cr, -0.46, 0.50);
      Outline(cr, 0.012);
      Rect(cr, -0.47, 0.50, -0.45, 0.60);
      Rect(cr, -0.50, 0.55, -0.42, 0.57);
      FillOutline(cr, kGold, 0.008);
      Hand(cr, -0.46, 0.28);
      break;
    case Held::Leaf:
      cairo_move_to(cr, 0.48, 0.34);
      cairo_curve_to(cr, 0.40, 0.60, 0.44, 0.90, 0.62, 1.16);
      cairo_curve_to(cr, 0.70, 0.90, 0.66, 0.60, 0.48, 0.34);
      cairo_close_path(cr);
      FillOutline(cr, kLeaf);
      cairo_move_to(cr, 0.48, 0.30);
      cairo_curve_to(cr, 0.52, 0.60, 0.56, 0.90, 0.62, 1.14);
      Set(cr, Darker(kLeaf, 0.6));
      cairo_set_line_width(cr, 0.01);
      cairo_stroke(cr);
      for (int i = 1; i < 5; ++i) {
        // Steps the side veins up along the leaning midrib, from (0.518, 0.55) to (0.602, 1.00).
        const double y = 0.40 + i * 0.15, x = 0.49 + i * 0.028;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x - 0.07, y + 0.06);
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 0.07, y + 0.05);
      }
      // Strokes all the side veins together in the dark green still set from the midrib.
      cairo_set_line_width(cr, 0.007);
      cairo_stroke(cr);
      Hand(cr, 0.48, 0.30);
      break;
    case Held::Rose:
    case Held::Tulip:
    case Held::Daisy:
      Flower(cr, st.held, st, 0.36, 0.62);
      Hand(cr, 0.34, 0.30);
      break;
  }
}

void Headwear(cairo_t* cr, const Style& st, Court court) {
  switch (court) {
    case Court::King: KingCrown(cr, st); break;
    case Court::Queen: QueenCrown(cr, st); break;
    case Court::Jack: JackHat(cr, st); break;
  }
}

}  // namespace

Rgb PaperColor() { return {0.985, 0.98, 0.965}; }

// Uses the suit's usual ink; the overload below lets the caller choose another.
void DrawCourtHalf(cairo_t* cr, Suit suit, Court court) { DrawCourtHalf(cr, suit, court, SuitInk(suit)); }

// Expects y up and x = 0 on the card's middle line. `ink` colours the corner emblem and the inner
// frame line, while the emblems on the sceptre and the orb's staff take SuitInk.
void DrawCourtHalf(cairo_t* cr, Suit suit, Court court, Rgb ink) {
  const Style st = StyleFor(suit, court);
  // The matching restore at the end gives the caller back its clip, colour, line width, caps and
  // joins, which the helpers change freely.
  cairo_save(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);

  // Paper around the frame, then the picture inside it.
  Set(cr, PaperColor());
  // Fills everything the caller's clip allows. Without a clip to one half, the paper of a second
  // half would cover the first.
  cairo_paint(cr);
  cairo_save(cr);
  Rect(cr, -kFrameX, -0.2, kFrameX, kFrameTop);
  // Keeps the figure inside the frame. It is lifted before the frame is drawn, as it would cut off
  // the outer half of that line.
  cairo_clip(cr);
  Set(cr, kCream);
  cairo_paint(cr);
  HeldBehind(cr, st);
  Robe(cr, st, court);
  // Heads are drawn larger than life, as on printed court cards.
  cairo_save(cr);
  // Read from the last call up: move the head's neck to the origin, enlarge, move it to the body's
  // neck. A head height y lands at 0.56 + 1.2 * (y - 0.68), so the face centre 0.88 goes to 0.80.
  // Head parts above about 1.396 would pass the frame top at 1.42 and be clipped.
  cairo_translate(cr, 0, kNeckY);
  cairo_scale(cr, kHeadScale, kHeadScale);
  cairo_translate(cr, 0, -0.68);
  HairBehind(cr, st, court);
  Face(cr, st, court);
  Headwear(cr, st, court);
  cairo_restore(cr);
  HeldInFront(cr, st);
  // The tall held things rise on the right, which leaves this upper left corner free.
  Emblem(cr, suit, -0.64, 1.24, 0.2, ink);
  cairo_restore(cr);

  // The band where the two halves meet hides the turn.
  Rect(cr, -kFrameX, -0.2, kFrameX, 0.03);
  // Painted over the figure, so it also covers the robe's lower end.
  Set(cr, kGold);
  cairo_fill(cr);
  cairo_move_to(cr, -kFrameX, 0.03);
  cairo_line_to(cr, kFrameX, 0.03);
  Outline(cr, 0.012);

  // Frame: a dark rule and a thin line in the suit's colour inside it.
  cairo_move_to(cr, -kFrameX, -0.2);
  cairo_line_to(cr, -kFrameX, kFrameTop);
  cairo_line_to(cr, kFrameX, kFrameTop);
  cairo_line_to(cr, kFrameX, -0.2);
  Outline(cr, 0.024);
  const double in = 0.035;
  // Starts at the band's upper edge, not at -0.2, so the coloured line does not run across the
  // gold. It stands at x = 0.805, clear of the dark rule, whose inner edge is at 0.828.
  cairo_move_to(cr, -kFrameX + in, 0.03);
  cairo_line_to(cr, -kFrameX + in, kFrameTop - in);
  cairo_line_to(cr, kFrameX - in, kFrameTop - in);
  cairo_line_to(cr, kFrameX - in, 0.03);
  Set(cr, ink);
  cairo_set_line_width(cr, 0.008);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace content::art
