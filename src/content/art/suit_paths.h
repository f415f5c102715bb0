#pragma once
// Vector outlines of the four suit symbols, shared by the pips, the court pictures
// and the backs.
#include <cairo.h>

namespace content::art {

enum class Suit { Heart, Spade, Diamond, Club };

struct Rgb {
  double r, g, b;
};

// Appends the symbol's outline as closed sub-paths, all wound the same way, in a
// box from -0.5 to 0.5 on both axes, y down (the symbol's top at y = -0.5).
void SuitPath(cairo_t* cr, Suit suit);

// The printed colour of a suit: red for hearts and diamonds, near black otherwise.
Rgb SuitInk(Suit suit);

}  // namespace content::art
