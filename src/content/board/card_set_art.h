#pragma once
// The pictures of the card set "CardSetSVG" and of the board's table backgrounds,
// drawn once with cairo and shared by every engine of the process (they never
// change after drawing).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/texture.h"

namespace eng {
class Engine;
}

namespace content::board {

constexpr int kFaceWidthPx = 160;
constexpr int kFaceHeightPx = 224;

struct CardSetArt {
  std::vector<eng::TexturePtr> faces;  // by card value 0 to 52: the ink on the paper
  eng::TexturePtr frame;               // the paper itself, under every face
  eng::TexturePtr back;
  eng::TexturePtr deskBackground;
};

const CardSetArt& GetCardSetArt(eng::Engine& engine);
// The selectable table backgrounds: 0 is a small tile (drawn 18 by 10 times across
// the table), the others are larger pictures.
const std::vector<eng::TexturePtr>& GetTableBackgrounds(eng::Engine& engine);
// A felt table surface: `size` pixels square in the colour (r, g, b), with a
// fine grain and optionally a soft darkening towards the edges.
eng::TexturePtr DrawFeltTexture(const std::string& name, int size, double r, double g, double b, double grain,
                                double vignette, uint32_t seed);
// A glow ring drawn around the focused card.
eng::TexturePtr GetHighlightTexture(eng::Engine& engine);
// A plain white texture for flat colours.
eng::TexturePtr GetWhiteTexture(eng::Engine& engine);

}  // namespace content::board
