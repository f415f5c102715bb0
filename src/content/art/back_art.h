#pragma once
// Card back designs. A back is drawn as its upper half and the same half turned
// by 180 degrees, so every design is symmetric under that turn.
#include <cairo.h>

namespace content::art {

// The number of back designs.
constexpr int kBackDesigns = 4;

// Draws the upper half of back design `design` (0 to kBackDesigns - 1; the
// procedural deck uses 0 and 1, the picture card sets the others) in half-picture units:
// x from -1 to 1, y from 0 (the card's centre) up to 1.5, y up; paints a little
// beyond the edges.
void DrawBackHalf(cairo_t* cr, int design);

}  // namespace content::art
