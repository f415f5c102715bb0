/*
 * Cuts a triangle along the whole-number lines of its texture coordinates and emits each piece as
 * triangles mapped into one copy of the texture area. AppendTiled first sorts out the cases that
 * need no cutting or cannot be cut, then clips to a column of cells and that column to single
 * cells. Positions and colours are interpolated along with the uv, so the pieces cover the same
 * surface.
 */
#include "engine/render/uv_tiling.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace eng {
namespace {

// Slack in tiling units, so that a uv of 1.00005 still counts as inside the first copy.
constexpr float kEdgeEps = 1e-4f;

// A triangle clipped by four half-planes has at most 7 corners.
struct Polygon {
  std::array<GeometryVertex, 8> v;
  int n = 0;
};

GeometryVertex Lerp(const GeometryVertex& a, const GeometryVertex& b, float t) {
  GeometryVertex r;
  r.position = Vec3::Lerp(a.position, b.position, t);
  r.uv = {a.uv.x + (b.uv.x - a.uv.x) * t, a.uv.y + (b.uv.y - a.uv.y) * t};
  r.color = Color::Lerp(a.color, b.color, t);
  return r;
}

// Keeps the part of `in` where sign * (uv[axis] - limit) >= 0.
void Clip(const Polygon& in, int axis, float limit, float sign, Polygon& out) {
  // One pass over the closed outline: inside corners are copied, and each edge that changes side
  // adds its crossing point. A corner exactly on the limit counts as inside.
  out.n = 0;
  if (in.n == 0) return;
  auto dist = [&](const GeometryVertex& p) { return sign * ((axis == 0 ? p.uv.x : p.uv.y) - limit); };
  for (int i = 0; i < in.n; ++i) {
    const GeometryVertex& a = in.v[size_t(i)];
    const GeometryVertex& b = in.v[size_t((i + 1) % in.n)];
    float da = dist(a), db = dist(b);
    if (da >= 0) out.v[size_t(out.n++)] = a;
    // With distances 0.25 and -0.75 the cut lies at t = 0.25. The signs differ here, so the
    // divisor is never zero.
    if ((da >= 0) != (db >= 0)) out.v[size_t(out.n++)] = Lerp(a, b, da / (da - db));
  }
}

// Shoelace formula: the sign follows the winding in uv space, so callers compare the absolute
// value.
float UvArea(const Polygon& p) {
  float a = 0;
  for (int i = 0; i < p.n; ++i) {
    const Vec2& u = p.v[size_t(i)].uv;
    const Vec2& w = p.v[size_t((i + 1) % p.n)].uv;
    a += u.x * w.y - w.x * u.y;
  }
  return a * 0.5f;
}

// From tile-local uv (0..1, v up) to the drawn texture coordinates.
GeometryVertex ToDrawn(GeometryVertex v, Vec2 cell, Rect area) {
  v.uv = DrawnUv({v.uv.x - cell.x, v.uv.y - cell.y}, area);
  return v;
}

void AppendOnce(const GeometryVertex (&tri)[3], Rect area, std::vector<GeometryVertex>& out) {
  for (const GeometryVertex& v : tri) out.push_back(ToDrawn(v, {0, 0}, area));
}

}  // namespace

Vec2 DrawnUv(Vec2 uv, Rect area) {
  float u = std::clamp(uv.x, 0.0f, 1.0f), t = std::clamp(uv.y, 0.0f, 1.0f);
  // For uv (0.5, 0.25) and an area at (0.5, 0) sized 0.5 by 0.5, this gives (0.75, 0.875).
  return {area.x + u * area.width, 1.0f - (area.y + t * area.height)};
}

bool NeedsTiling(Vec2 a, Vec2 b, Vec2 c) {
  // Written as a negated range test so that NaN counts as outside.
  auto out = [](float x) { return !(x >= -kEdgeEps && x <= 1 + kEdgeEps); };
  return out(a.x) || out(b.x) || out(c.x) || out(a.y) || out(b.y) || out(c.y);
}

bool AppendTiled(const GeometryVertex (&tri)[3], Rect area, bool tile, std::vector<GeometryVertex>& out) {
  float umin = std::min({tri[0].uv.x, tri[1].uv.x, tri[2].uv.x});
  float umax = std::max({tri[0].uv.x, tri[1].uv.x, tri[2].uv.x});
  float vmin = std::min({tri[0].uv.y, tri[1].uv.y, tri[2].uv.y});
  float vmax = std::max({tri[0].uv.y, tri[1].uv.y, tri[2].uv.y});
  if (!tile || (umin >= -kEdgeEps && umax <= 1 + kEdgeEps && vmin >= -kEdgeEps && vmax <= 1 + kEdgeEps)) {
    AppendOnce(tri, area, out);
    return true;
  }
  // Infinite bounds would give the loops below no usable range.
  if (!std::isfinite(umin + umax + vmin + vmax)) {
    AppendOnce(tri, area, out);
    return false;
  }
  // Cells whose interior the triangle may reach; a corner that sits on a border
  // (within rounding) does not open a new column or row.
  double i0 = std::floor(double(umin) + kEdgeEps), i1 = std::ceil(double(umax) - kEdgeEps);
  // A span from 0.5 to 2.0 gives 0 and 2, so two cells, not three.
  double j0 = std::floor(double(vmin) + kEdgeEps), j1 = std::ceil(double(vmax) - kEdgeEps);
  // The counts are doubles, so a huge span cannot overflow before it is compared.
  if ((i1 - i0) * (j1 - j0) > kMaxTilesPerTriangle) {
    AppendOnce(tri, area, out);
    return false;
  }
  Polygon src;
  src.n = 3;
  for (int k = 0; k < 3; ++k) src.v[size_t(k)] = tri[k];
  Polygon column, tmp, cell;
  for (double i = i0; i < i1; ++i) {
    // The column first, then its cells: each clip works on a smaller polygon.
    Clip(src, 0, float(i), 1, tmp);
    Clip(tmp, 0, float(i + 1), -1, column);
    if (column.n < 3) continue;
    for (double j = j0; j < j1; ++j) {
      Clip(column, 1, float(j), 1, tmp);
      Clip(tmp, 1, float(j + 1), -1, cell);
      // Slivers left by rounding at a border are dropped.
      if (cell.n < 3 || std::fabs(UvArea(cell)) < 1e-7f) continue;
      Vec2 origin{float(i), float(j)};
      GeometryVertex first = ToDrawn(cell.v[0], origin, area);
      // The clipped piece is convex, so a fan from its first corner fills it and keeps the
      // winding: five corners give three triangles.
      for (int k = 1; k + 1 < cell.n; ++k) {
        out.push_back(first);
        out.push_back(ToDrawn(cell.v[size_t(k)], origin, area));
        out.push_back(ToDrawn(cell.v[size_t(k + 1)], origin, area));
      }
    }
  }
  return true;
}

}  // namespace eng
