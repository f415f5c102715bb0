/*
 * Paints the classic card pictures with cairo and the felt surfaces pixel by pixel, then shares
 * them through the engine's resources. A card value from 0 to 52 is split into suit and rank,
 * which decide the ink, the corner marks and the pips or court panel. Faces hold ink only, so they
 * rely on the separate frame picture for their paper. The drawing helpers use whatever colour is
 * current, so a caller sets it first. The getters look up a fixed resource name and draw only when
 * nothing is stored under it.
 */
#include "content/board/card_set_art.h"

#include "engine/core/engine.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "cards/card_def.h"
#include "content/board/cairo_texture.h"

namespace content::board {
namespace {

constexpr double kPi = 3.14159265358979323846;
// The frame, the back and the glow rings all take their corners from this radius, so a change here
// moves all three together.
constexpr double kCornerRadius = 14;

struct Rgb {
  double r, g, b;
};

enum class Suit { Heart, Spade, Diamond, Club };

Suit SuitOf(int value) {
  if (value >= 13 && value <= 25) return Suit::Spade;
  if (value >= 26 && value <= 38) return Suit::Diamond;
  if (value >= 39 && value <= 51) return Suit::Club;
  return Suit::Heart;  // 1 to 12, 52, and the blank 0
}

// Kings are the multiples of 13, so the remainder 0 is turned into 13: 14 gives 1, 25 gives 12,
// and 26 gives 13. The value 0 also gives 13.
int RankOf(int value) {
  int r = value % 13;
  return r == 0 ? 13 : r;
}

const char* Glyph(Suit s) {
  switch (s) {
    case Suit::Heart: return "\u2665";
    case Suit::Spade: return "\u2660";
    case Suit::Diamond: return "\u2666";
    case Suit::Club: return "\u2663";
  }
  return "?";
}

Rgb Ink(Suit s) {
  return (s == Suit::Heart || s == Suit::Diamond) ? Rgb{0.78, 0.08, 0.1} : Rgb{0.1, 0.1, 0.13};
}

// Text centred on (x, y).
void CentredText(cairo_t* cr, const std::string& text, double x, double y, double size) {
  cairo_set_font_size(cr, size);
  cairo_text_extents_t e;
  cairo_text_extents(cr, text.c_str(), &e);
  // The bearings are taken off so that the visible ink is centred, not the pen position. With a
  // width of 20 and an x bearing of 2, the pen starts at x - 12 and the ink runs from x - 10 to x
  // + 10.
  cairo_move_to(cr, x - e.width / 2 - e.x_bearing, y - e.height / 2 - e.y_bearing);
  cairo_show_text(cr, text.c_str());
}

void Font(cairo_t* cr, bool bold) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
}

// Draws fn upright around (x, y), or turned by half a turn (for the lower half).
template <typename F>
void Turned(cairo_t* cr, double x, double y, bool turned, F fn) {
  // The shift, the turn and any font chosen inside fn end at the restore, so callers must select
  // their own font afterwards.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  if (turned) cairo_rotate(cr, kPi);
  fn();
  cairo_restore(cr);
}

void CornerIndex(cairo_t* cr, Suit suit, int rank, bool turned) {
  const double w = kFaceWidthPx, h = kFaceHeightPx;
  // The turned index is the first one mirrored through the card's centre: (20, 26) becomes (140,
  // 198) on the 160 by 224 face. The suit, 28 below the rank, then lands above it at y 170.
  Turned(cr, turned ? w - 20 : 20, turned ? h - 26 : 26, turned, [&] {
    Font(cr, true);
    CentredText(cr, cards::RankText(rank), 0, 0, rank == 10 ? 25 : 28);
    Font(cr, false);
    CentredText(cr, Glyph(suit), 0, 28, 24);
  });
}

// Places the pips by fractions of the face size, so the layouts follow the face constants. Rank 1
// leaves the list empty and gets one large glyph instead; a rank above 10 would draw nothing here.
void Pips(cairo_t* cr, Suit suit, int rank) {
  using P = std::array<double, 2>;
  std::vector<P> at;
  const double L = 0.32, C = 0.5, R = 0.68;
  switch (rank) {
    case 1: break;
    case 2: at = {{C, 0.2}, {C, 0.8}}; break;
    case 3: at = {{C, 0.2}, {C, 0.5}, {C, 0.8}}; break;
    case 4: at = {{L, 0.2}, {R, 0.2}, {L, 0.8}, {R, 0.8}}; break;
    case 5: at = {{L, 0.2}, {R, 0.2}, {C, 0.5}, {L, 0.8}, {R, 0.8}}; break;
    case 6: at = {{L, 0.2}, {R, 0.2}, {L, 0.5}, {R, 0.5}, {L, 0.8}, {R, 0.8}}; break;
    case 7: at = {{L, 0.2}, {R, 0.2}, {C, 0.35}, {L, 0.5}, {R, 0.5}, {L, 0.8}, {R, 0.8}}; break;
    case 8: at = {{L, 0.2}, {R, 0.2}, {C, 0.35}, {L, 0.5}, {R, 0.5}, {C, 0.65}, {L, 0.8}, {R, 0.8}}; break;
    case 9:
      at = {{L, 0.2}, {R, 0.2}, {L, 0.4}, {R, 0.4}, {C, 0.5}, {L, 0.6}, {R, 0.6}, {L, 0.8}, {R, 0.8}};
      break;
    case 10:
      at = {{L, 0.2}, {R, 0.2}, {C, 0.3}, {L, 0.4}, {R, 0.4}, {L, 0.6}, {R, 0.6}, {C, 0.7}, {L, 0.8}, {R, 0.8}};
      break;
    default: break;
  }
  Font(cr, false);
  if (rank == 1) {
    CentredText(cr, Glyph(suit), kFaceWidthPx / 2.0, kFaceHeightPx / 2.0, 96);
    return;
  }
  for (const P& p : at) {
    // The comparison is strict, so pips on the middle row at 0.5 stay upright while those at 0.6
    // or lower down the card are turned.
    const bool lower = p[1] > 0.5;
    Turned(cr, p[0] * kFaceWidthPx, p[1] * kFaceHeightPx, lower, [&] { CentredText(cr, Glyph(suit), 0, 0, 36); });
  }
}

void Court(cairo_t* cr, Suit suit, int rank) {
  const double w = kFaceWidthPx, h = kFaceHeightPx;
  const Rgb ink = Ink(suit);
  // The panel spans x 38 to 122 and y 40 to 184, leaving a margin for the corner indices.
  const double x = 38, y = 40, fw = w - 76, fh = h - 80;
  // A tinted panel with a double rule, the letter and the suit.
  RoundedRect(cr, x, y, fw, fh, 8);
  cairo_set_source_rgba(cr, ink.r, ink.g, ink.b, 0.1);
  // Filling normally discards the path; preserving it lets the stroke below follow the same
  // outline.
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, ink.r, ink.g, ink.b);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  RoundedRect(cr, x + 5, y + 5, fw - 10, fh - 10, 5);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  Font(cr, true);
  CentredText(cr, cards::RankText(rank), w / 2, h / 2 - 16, 62);
  Font(cr, false);
  CentredText(cr, Glyph(suit), w / 2, h / 2 + 36, 38);
}

// The ink must be set before the corner indices, because neither they nor the pips choose a
// colour.
eng::TexturePtr DrawFace(int value) {
  CairoCanvas c(kFaceWidthPx, kFaceHeightPx);
  cairo_t* cr = c.cr();
  const Suit suit = SuitOf(value);
  const int rank = RankOf(value);
  const Rgb ink = Ink(suit);
  cairo_set_source_rgb(cr, ink.r, ink.g, ink.b);
  CornerIndex(cr, suit, rank, false);
  CornerIndex(cr, suit, rank, true);
  cairo_set_source_rgb(cr, ink.r, ink.g, ink.b);
  if (rank >= 11)
    Court(cr, suit, rank);
  else
    Pips(cr, suit, rank);
  return c.ToTexture("CardSetSVG/face" + std::to_string(value));
}

eng::TexturePtr DrawFrame() {
  CairoCanvas c(kFaceWidthPx, kFaceHeightPx);
  cairo_t* cr = c.cr();
  RoundedRect(cr, 1.5, 1.5, kFaceWidthPx - 3, kFaceHeightPx - 3, kCornerRadius);
  cairo_set_source_rgb(cr, 0.99, 0.98, 0.95);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.55, 0.55, 0.58);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  return c.ToTexture("CardSetSVG/frame");
}

eng::TexturePtr DrawBack() {
  CairoCanvas c(kFaceWidthPx, kFaceHeightPx);
  cairo_t* cr = c.cr();
  const double w = kFaceWidthPx, h = kFaceHeightPx;
  RoundedRect(cr, 1.5, 1.5, w - 3, h - 3, kCornerRadius);
  cairo_set_source_rgb(cr, 0.98, 0.98, 0.98);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.4, 0.4, 0.45);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // Inner panel: deep blue with a lattice of lighter diagonals.
  RoundedRect(cr, 10, 10, w - 20, h - 20, 8);
  cairo_set_source_rgb(cr, 0.12, 0.22, 0.52);
  cairo_fill_preserve(cr);
  cairo_save(cr);
  // Clipping uses up the preserved panel path and confines the lattice and medallion to the panel
  // until the restore.
  cairo_clip(cr);
  cairo_set_source_rgba(cr, 0.55, 0.68, 0.95, 0.55);
  cairo_set_line_width(cr, 2);
  // Each line runs as far across as down, so it slopes at 45 degrees. Starting a full height left
  // of the card makes the diagonals reach the left edge's corners too.
  for (double d = -h; d < w + h; d += 14) {
    cairo_move_to(cr, d, 0);
    cairo_line_to(cr, d + h, h);
    cairo_move_to(cr, d, h);
    cairo_line_to(cr, d + h, 0);
  }
  // One stroke for the whole lattice keeps the crossings from blending twice with the translucent
  // colour. It also clears the path, so the arc starts without a line leading to it.
  cairo_stroke(cr);
  // A medallion in the middle.
  cairo_arc(cr, w / 2, h / 2, 28, 0, 2 * kPi);
  cairo_set_source_rgb(cr, 0.12, 0.22, 0.52);
  cairo_fill_preserve(cr);
  cairo_set_source_rgb(cr, 0.85, 0.75, 0.35);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_set_source_rgb(cr, 0.85, 0.75, 0.35);
  Font(cr, true);
  CentredText(cr, "\u2660", w / 2, h / 2, 30);
  cairo_restore(cr);
  return c.ToTexture("CardSetSVG/back");
}

// Mixes the bits so that neighbouring pixels get unrelated values. Unsigned arithmetic wraps on
// overflow, and the right shifts bring high bits down into the low 16 that the felt uses.
uint32_t Hash(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

// Felt: a base colour with a fine grain, and optionally a soft darkening towards
// the edges. The grain has no structure, so small tiles repeat without seams.
eng::TexturePtr DrawFelt(const std::string& name, int size, Rgb base, double grain, double vignette, uint32_t seed) {
  // Painted when first shown: of the table colours, only the chosen one is.
  return std::make_shared<eng::Texture>(name, size, size, [=](std::vector<uint8_t>& px) {
    // The painter can run after DrawFelt has returned, which is why the lambda captures its
    // settings by value.
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        // The noise depends only on position and seed, so repainting gives the same grain. The low
        // 16 bits are scaled to 0 to 1.
        const double n = double(Hash(uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u ^ seed) & 0xffff) / 65535.0;
        // The grain is the full spread of brightness: 0.16 gives factors from 0.92 to 1.08.
        double k = 1 + (n - 0.5) * grain;
        if (vignette > 0) {
          const double dx = (x + 0.5) / size - 0.5, dy = (y + 0.5) / size - 0.5;
          // With a vignette of 0.45, the middle of an edge keeps about 75 percent of its
          // brightness. In the corners the distance term reaches 1.1 and is capped at 1, leaving
          // 55 percent.
          k *= 1 - vignette * std::min(1.0, (dx * dx + dy * dy) * 2.2);
        }
        // Clamping comes before the conversion because a double outside the byte's range has no
        // defined result.
        auto ch = [&](double v) { return uint8_t(std::clamp(v * k * 255.0, 0.0, 255.0)); };
        uint8_t* p = &px[(size_t(y) * size_t(size) + size_t(x)) * 4];
        p[0] = ch(base.r);
        p[1] = ch(base.g);
        p[2] = ch(base.b);
        p[3] = 255;
      }
  });
}

}  // namespace

eng::TexturePtr DrawFeltTexture(const std::string& name, int size, double r, double g, double b, double grain,
                                double vignette, uint32_t seed) {
  return DrawFelt(name, size, {r, g, b}, grain, vignette, seed);
}

const CardSetArt& GetCardSetArt(eng::Engine& engine) {
  return *engine.resources().GetOrMake<CardSetArt>("CardSetSVG/art", [] {
    CardSetArt a;
    // The position in the list is the card value, so all 53 must be pushed in order.
    for (int v = 0; v <= 52; ++v) a.faces.push_back(DrawFace(v));
    a.frame = DrawFrame();
    a.back = DrawBack();
    a.deskBackground = DrawFelt("CardSetSVG/desk", 256, {0.11, 0.42, 0.22}, 0.16, 0, 7);
    return a;
  });
}

const std::vector<eng::TexturePtr>& GetTableBackgrounds(eng::Engine& engine) {
  return *engine.resources().GetOrMake<std::vector<eng::TexturePtr>>("Table/backgrounds", [] {
    // The order is the selection index. The first entry is repeated across the table, so it has no
    // vignette: darkened edges would show as a grid.
    return std::vector<eng::TexturePtr>{
        DrawFelt("Table/green", 128, {0.09, 0.38, 0.2}, 0.22, 0, 11),
        DrawFelt("Table/blue", 1024, {0.1, 0.24, 0.45}, 0.12, 0.45, 23),
        DrawFelt("Table/wine", 512, {0.42, 0.1, 0.14}, 0.14, 0.35, 37),
    };
  });
}

eng::TexturePtr GetHighlightTexture(eng::Engine& engine) {
  if (auto tex = engine.resources().Get<eng::Texture>("Card/highlight")) return tex;
  eng::TexturePtr tex = [] {
    // The extra 32 pixels leave 16 on each side of the card; BuildCardTemplate enlarges the
    // highlight quad by the same 32, so the two must change together.
    CairoCanvas c(kFaceWidthPx + 32, kFaceHeightPx + 32);
    cairo_t* cr = c.cr();
    // Soft rings, brightest at the card's edge.
    for (int i = 0; i < 8; ++i) {
      const double inset = 2 + i * 2;
      RoundedRect(cr, inset, inset, c.width() - 2 * inset, c.height() - 2 * inset, kCornerRadius + 14 - i * 1.5);
      cairo_set_source_rgba(cr, 1.0, 0.85, 0.2, 0.12 + 0.1 * i);
      cairo_set_line_width(cr, 3);
      cairo_stroke(cr);
    }
    return c.ToTexture("Card/highlight");
  }();
  // Storing it under the name looked up above is what keeps later calls from drawing it again.
  engine.resources().Add<eng::Texture>("Card/highlight", tex);
  return tex;
}

eng::TexturePtr GetWhiteTexture(eng::Engine& engine) {
  if (auto tex = engine.resources().Get<eng::Texture>("White")) return tex;
  auto tex = std::make_shared<eng::Texture>("White", 4, 4);
  tex->Fill(255, 255, 255, 255);
  engine.resources().Add<eng::Texture>("White", tex);
  return tex;
}

}  // namespace content::board
