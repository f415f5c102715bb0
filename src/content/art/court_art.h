#pragma once
// The twelve court pictures: stylised kings, queens and jacks, one look per suit.
#include <cairo.h>

#include "content/art/suit_paths.h"

namespace content::art {

enum class Court { Jack, Queen, King };

// Draws the upper half of a court picture in half-picture units: x from -1 to 1,
// y from 0 (the middle of the card, where the half is turned for the lower half)
// up to 1.5, y up. Paints a little beyond those edges so filtering at the border
// of the atlas rectangle finds the picture's own colours.
void DrawCourtHalf(cairo_t* cr, Suit suit, Court court);
// The same with the suit's emblem and frame line in `ink` (card sets that print
// the suits in their own colours).
void DrawCourtHalf(cairo_t* cr, Suit suit, Court court, Rgb ink);

// The colour of the blank paper, which also surrounds the court frame.
Rgb PaperColor();

}  // namespace content::art
