#pragma once
// The rim every card wears on the table: a thin, anti-aliased dark line along
// its rounded outline, so that overlapping cards read as separate cards, and a
// soft shadow falling below and to the right. Drawn over the card, transparent
// inside it; the picture covers the card grown by kCardEdgeMargin on each side.
#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace content::art {

inline constexpr float kCardEdgeMargin = 0.3f;  // world units around the card

// `size` is the card's width and height and `radius` its corner radius, in world
// units; `ppu` the texture pixels per unit.
eng::TexturePtr DrawCardEdge(eng::Vec2 size, float radius, int ppu);

}  // namespace content::art
