#pragma once
// Whole card faces and backs as single pictures, for the card sets whose cards
// are drawn from pictures: the same suit outlines, court pictures, pip layouts
// and back designs as the procedural deck, with each set's own inks and corner
// indices.
#include <cairo.h>

#include <array>

#include "content/art/suit_paths.h"

namespace content::art {

struct FaceStyle {
  // Ink of each suit, indexed by Suit (heart, spade, diamond, club).
  std::array<Rgb, 4> inks;
  // Big corner ranks and suits over one large centre symbol, for reading at a
  // distance; otherwise classic corners and pips.
  bool largeIndex = false;
};

// The ink of a card value 0 to 52 (0 and 52 are hearts, as in the game's
// encoding) on the w by h pixel face, transparent around it: corner indices,
// pips or the court picture. The paper is the frame below.
void DrawFaceInk(cairo_t* cr, int w, int h, int value, const FaceStyle& style);
// The blank paper with its rounded corners and edge.
void DrawFacePaper(cairo_t* cr, int w, int h);
// A back: the paper's edge around back design `design` (its upper half and the
// same half turned).
void DrawWholeBack(cairo_t* cr, int w, int h, int design);

}  // namespace content::art
