#pragma once
// The statistics screen's chart of the last results: a bar per deal, as high as
// its score, on a scale with its numbers at the left. Wins and losses differ in
// shape as well as colour: a win is a solid amber bar crowned with a star, a loss
// a hollow, hatched grey bar under a cross. A legend along the bottom says so.
// Drawn with cairo at the size it is shown; the background is left clear for the
// panel under it.
#include <vector>

#include "engine/render/texture.h"

namespace eng {
class Engine;
}

namespace content::art {

struct ChartBar {
  bool won = false;
  int score = 0;
};

// `slots` bars fit across; fewer results fill from the left. Cached by contents
// and size in the engine's resources.
eng::TexturePtr ResultChartTexture(eng::Engine& e, const std::vector<ChartBar>& bars, int slots, int widthPx,
                                   int heightPx);

// The top of the scale for that highest score: 1, 1.5, 2, 3 or 5 times a power
// of ten, at least 10.
int ChartScaleTop(int highest);

}  // namespace content::art
