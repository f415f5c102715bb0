#pragma once
// Texture tiling without a repeating sampler: a triangle whose texture coordinates
// run past 0..1 is cut at every tile border, so each piece samples inside one copy
// of the texture (the backend clamps).
#include <vector>

#include "engine/core/math.h"
#include "engine/render/render_geometry.h"

namespace eng {

// More pieces than this for one triangle is treated as a mistake in the tiling.
constexpr int kMaxTilesPerTriangle = 4096;

// Appends triangle `tri` to `out`. Its uv are in tiling space (v up, one unit is one
// copy of the texture area); each piece is mapped into `area`, the part of the
// texture that one copy shows (normalised, bottom-left origin, as mesh uv), and
// written in drawing convention (v = 0 at the top row). Winding is kept. With
// `tile` false the uv are only clamped to one copy. Returns false (and draws the
// triangle once, clamped) when the tiling would need too many pieces.
bool AppendTiled(const GeometryVertex (&tri)[3], Rect area, bool tile, std::vector<GeometryVertex>& out);

// Whether a triangle with these tiling-space uv leaves one copy of the texture.
bool NeedsTiling(Vec2 a, Vec2 b, Vec2 c);
// Tiling-space uv inside one copy, clamped to it, as drawn (v = 0 at the top).
Vec2 DrawnUv(Vec2 uv, Rect area);

}  // namespace eng
