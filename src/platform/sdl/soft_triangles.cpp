#include "platform/sdl/soft_triangles.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

// Corners in SDL's fixed point: whole pixels, doubled (one fractional bit, so a
// pixel's centre is odd).
struct Point {
  int x, y;
};

// Corners further out than this go to SDL: its edge arithmetic is 32-bit.
constexpr float kMaxCorner = 4096;

int Cross(const Point& a, const Point& b, int cx, int cy) { return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x); }

bool TopLeft(const Point& a, const Point& b, bool clockwise) {
  if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
  return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

int64_t FloorDiv(int64_t a, int64_t d) {  // d > 0
  int64_t q = a / d;
  if (a % d != 0 && a < 0) --q;
  return q;
}

// A quotient kept while its numerator steps evenly: num / den rounded towards
// zero, as SDL's 64-bit division of each pixel gives it.
struct Stepper {
  int64_t q = 0, r = 0, dq = 0, dr = 0, den = 1;
  void Start(int64_t num, int64_t step, int64_t d) {
    den = d;
    q = FloorDiv(num, d);
    r = num - q * d;
    dq = FloorDiv(step, d);
    dr = step - dq * d;
  }
  int Value() const { return int(q < 0 && r != 0 ? q + 1 : q); }
  void Next() {
    q += dq;
    r += dr;
    if (r >= den) r -= den, ++q;
  }
};

struct Format {
  uint32_t rMask, gMask, bMask, aMask;
  int rShift, gShift, bShift, aShift;
  explicit Format(const SDL_PixelFormat* f)
      : rMask(f->Rmask), gMask(f->Gmask), bMask(f->Bmask), aMask(f->Amask), rShift(f->Rshift), gShift(f->Gshift),
        bShift(f->Bshift), aShift(f->Ashift) {}
};

// One triangle of a draw call, as SDL's software renderer has it queued.
struct Triangle {
  Point d[3];  // corners in the target
  Point s[3];  // texels
  SDL_Color color;
};

// The pixels of the target a triangle covers, row by row: SDL walks its box and
// tests each pixel's centre against the three edges (with the top-left rule);
// here each row's run of pixels that pass is worked out at once.
struct Raster {
  SDL_Rect box{};
  int area = 0;
  int step[3]{}, rowStep[3]{}, row[3]{}, bias[3]{};
  bool Setup(const Point* d, const SDL_Rect& clip) {
    area = Cross(d[0], d[1], d[2].x, d[2].y);
    if (area == 0) return false;
    const int minX = std::min({d[0].x, d[1].x, d[2].x}), maxX = std::max({d[0].x, d[1].x, d[2].x});
    const int minY = std::min({d[0].y, d[1].y, d[2].y}), maxY = std::max({d[0].y, d[1].y, d[2].y});
    const SDL_Rect r{minX >> 1, minY >> 1, (maxX - minX) >> 1, (maxY - minY) >> 1};
    if (!SDL_IntersectRect(&r, &clip, &box)) return false;
    const bool clockwise = area > 0;
    area = std::abs(area);
    const int sign = clockwise ? 1 : -1;
    step[0] = sign * ((d[1].y - d[2].y) * 2), rowStep[0] = sign * ((d[2].x - d[1].x) * 2);
    step[1] = sign * ((d[2].y - d[0].y) * 2), rowStep[1] = sign * ((d[0].x - d[2].x) * 2);
    step[2] = sign * ((d[0].y - d[1].y) * 2), rowStep[2] = sign * ((d[1].x - d[0].x) * 2);
    const int px = box.x * 2 + 1, py = box.y * 2 + 1;
    row[0] = sign * Cross(d[1], d[2], px, py);
    row[1] = sign * Cross(d[2], d[0], px, py);
    row[2] = sign * Cross(d[0], d[1], px, py);
    bias[0] = TopLeft(d[1], d[2], clockwise) ? 0 : -1;
    bias[1] = TopLeft(d[2], d[0], clockwise) ? 0 : -1;
    bias[2] = TopLeft(d[0], d[1], clockwise) ? 0 : -1;
    return true;
  }
  // The pixels [x0, x1] of the current row inside (x relative to the box); false: none.
  bool Span(int& x0, int& x1) const {
    int64_t lo = 0, hi = box.w - 1;
    for (int i = 0; i < 3; ++i) {
      const int64_t b = int64_t(row[i]) + bias[i], s = step[i];
      if (s == 0) {
        if (b < 0) return false;
      } else if (s > 0) {
        lo = std::max(lo, -FloorDiv(b, s));  // ceil(-b / s)
      } else {
        hi = std::min(hi, FloorDiv(b, -s));
      }
    }
    if (lo > hi) return false;
    x0 = int(lo), x1 = int(hi);
    return true;
  }
  void NextRow() {
    for (int i = 0; i < 3; ++i) row[i] += rowStep[i];
  }
};

void Fill(SDL_Surface* dst, const SDL_Rect& clip, const Triangle& t) {
  Raster ras;
  if (!ras.Setup(t.d, clip)) return;
  const Uint32 colour = SDL_MapRGBA(dst->format, t.color.r, t.color.g, t.color.b, t.color.a);
  auto* line = static_cast<uint8_t*>(dst->pixels) + size_t(ras.box.y) * size_t(dst->pitch) + size_t(ras.box.x) * 4;
  for (int y = 0; y < ras.box.h; ++y, ras.NextRow(), line += dst->pitch) {
    int x0, x1;
    if (!ras.Span(x0, x1)) continue;
    std::fill(reinterpret_cast<uint32_t*>(line) + x0, reinterpret_cast<uint32_t*>(line) + x1 + 1, colour);
  }
}

// What SDL's triangle blitter does to a pixel (SDL_BlitTriangle_Slow): the texel
// modulated by the triangle's colour, blended onto the pixel in straight alpha
// with divisions by 255, written back in the target's format.
template <bool kBlend, bool kModulate, bool kTargetAlpha>
void Blit(SDL_Surface* dst, const SDL_Rect& clip, const Texels& tex, Triangle t) {
  Raster ras;
  if (!ras.Setup(t.d, clip)) return;
  // Texels reach up to the largest coordinate: SDL steps one back from it.
  const int sMaxX = std::max({t.s[0].x, t.s[1].x, t.s[2].x}), sMinX = std::min({t.s[0].x, t.s[1].x, t.s[2].x});
  const int sMaxY = std::max({t.s[0].y, t.s[1].y, t.s[2].y}), sMinY = std::min({t.s[0].y, t.s[1].y, t.s[2].y});
  for (Point& s : t.s) {
    if (sMaxX > sMinX && s.x == sMaxX) --s.x;
    if (sMaxY > sMinY && s.y == sMaxY) --s.y;
    // With every corner on the far edge SDL reads past the picture; here its last texels.
    s.x = std::min(s.x, tex.w - 1), s.y = std::min(s.y, tex.h - 1);
  }
  const int64_t area = ras.area;
  const int64_t sx0 = t.s[0].x - t.s[2].x, sx1 = t.s[1].x - t.s[2].x;
  const int64_t sy0 = t.s[0].y - t.s[2].y, sy1 = t.s[1].y - t.s[2].y;
  // SDL keeps these products in an int.
  const int64_t baseX = int32_t(uint32_t(t.s[2].x) * uint32_t(ras.area));
  const int64_t baseY = int32_t(uint32_t(t.s[2].y) * uint32_t(ras.area));
  const int64_t stepX = int64_t(ras.step[0]) * sx0 + int64_t(ras.step[1]) * sx1;
  const int64_t stepY = int64_t(ras.step[0]) * sy0 + int64_t(ras.step[1]) * sy1;
  const uint32_t mr = t.color.r, mg = t.color.g, mb = t.color.b, ma = t.color.a;
  const bool modColour = mr != 255 || mg != 255 || mb != 255, modAlpha = ma != 255;
  const Format f(dst->format);
  const uint32_t rgbMask = f.rMask | f.gMask | f.bMask;
  auto* line = static_cast<uint8_t*>(dst->pixels) + size_t(ras.box.y) * size_t(dst->pitch) + size_t(ras.box.x) * 4;
  for (int y = 0; y < ras.box.h; ++y, ras.NextRow(), line += dst->pitch) {
    int x0, x1;
    if (!ras.Span(x0, x1)) continue;
    const int64_t w0 = int64_t(ras.row[0]) + int64_t(x0) * ras.step[0];
    const int64_t w1 = int64_t(ras.row[1]) + int64_t(x0) * ras.step[1];
    Stepper u, v;
    u.Start(w0 * sx0 + w1 * sx1 + baseX, stepX, area);
    v.Start(w0 * sy0 + w1 * sy1 + baseY, stepY, area);
    auto* px = reinterpret_cast<uint32_t*>(line) + x0;
    for (int x = x0; x <= x1; ++x, ++px, u.Next(), v.Next()) {
      const uint8_t* s = tex.rgba + (size_t(v.Value()) * size_t(tex.w) + size_t(u.Value())) * 4;
      uint32_t sr = s[0], sg = s[1], sb = s[2], sa = s[3];
      if constexpr (kModulate) {
        if (modColour) sr = sr * mr / 255, sg = sg * mg / 255, sb = sb * mb / 255;
        if (modAlpha) sa = sa * ma / 255;
      }
      const uint32_t d = *px;
      uint32_t dr, dg, db, da;
      if constexpr (kBlend) {
        if (sa == 0) {
          // Blending nothing leaves the colour; the pixel is written back all the same.
          if constexpr (!kTargetAlpha) *px = (d & rgbMask) | f.aMask;
          continue;
        }
        if (sa == 255) {
          dr = sr, dg = sg, db = sb, da = 255;
        } else {
          sr = sr * sa / 255, sg = sg * sa / 255, sb = sb * sa / 255;
          const uint32_t k = 255 - sa;
          dr = sr + k * ((d & f.rMask) >> f.rShift) / 255;
          dg = sg + k * ((d & f.gMask) >> f.gShift) / 255;
          db = sb + k * ((d & f.bMask) >> f.bShift) / 255;
          da = kTargetAlpha ? sa + k * ((d & f.aMask) >> f.aShift) / 255 : 255;
        }
      } else {
        dr = sr, dg = sg, db = sb, da = sa;
      }
      if constexpr (kTargetAlpha) *px = dr << f.rShift | dg << f.gShift | db << f.bShift | da << f.aShift;
      else *px = dr << f.rShift | dg << f.gShift | db << f.bShift | f.aMask;
    }
  }
}

// Blit by [blending][modulating][target with alpha].
using BlitStep = void (*)(SDL_Surface*, const SDL_Rect&, const Texels&, Triangle);
constexpr BlitStep kBlits[2][2][2] = {
    {{Blit<false, false, false>, Blit<false, false, true>}, {Blit<false, true, false>, Blit<false, true, true>}},
    {{Blit<true, false, false>, Blit<true, false, true>}, {Blit<true, true, false>, Blit<true, true, true>}},
};

bool SameColour(const SDL_Color& a, const SDL_Color& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool Near(const SDL_Vertex& v) { return std::fabs(v.position.x) < kMaxCorner && std::fabs(v.position.y) < kMaxCorner; }

// SDL joins a triangle to the one before when they share two corners (equal
// position, colour and texel): these helpers follow it step for step.
bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b, bool textured) {
  if (a.position.x != b.position.x || a.position.y != b.position.y) return false;
  if (textured && (a.tex_coord.x != b.tex_coord.x || a.tex_coord.y != b.tex_coord.y)) return false;
  return SameColour(a.color, b.color);
}

int Remap(const int prev[3], int k, const SDL_Vertex* v, bool textured) {
  if (prev[0] == -1) return k;
  for (int i = 0; i < 3; ++i)
    if (SameVertex(v[prev[i]], v[k], textured)) return prev[i];
  return k;
}

// Whether SDL draws the triangle `prev` and the one `k` together as an upright
// rectangle (SDL_SW_RenderGeometryRaw's test).
bool TakenForRectangle(const int prev[3], const int k[3], const SDL_Vertex* v) {
  int shared = 0;
  for (int j = 0; j < 3; ++j)
    if (prev[j] == k[0] || prev[j] == k[1] || prev[j] == k[2]) ++shared;
  if (shared != 2) return false;
  auto x = [&](int i) { return v[i].position.x; };
  auto y = [&](int i) { return v[i].position.y; };
  int a, b;
  if (x(k[0]) <= x(k[1]) && y(k[0]) <= y(k[1])) a = (x(k[0]) <= x(k[2]) && y(k[0]) <= y(k[2])) ? k[0] : k[2];
  else a = (x(k[1]) <= x(k[2]) && y(k[1]) <= y(k[2])) ? k[1] : k[2];
  if (x(k[0]) >= x(k[1]) && y(k[0]) >= y(k[1])) b = (x(k[0]) >= x(k[2]) && y(k[0]) >= y(k[2])) ? k[0] : k[2];
  else b = (x(k[1]) >= x(k[2]) && y(k[1]) >= y(k[2])) ? k[1] : k[2];
  const int c = (k[0] != a && k[0] != b) ? k[0] : (k[1] != a && k[1] != b) ? k[1] : k[2];
  const int c2 = (prev[0] != a && prev[0] != b) ? prev[0] : (prev[1] != a && prev[1] != b) ? prev[1] : prev[2];
  auto corner = [&](int i) { return (x(a) == x(i) && y(b) == y(i)) || (y(a) == y(i) && x(b) == x(i)); };
  if (!corner(c) || !corner(c2)) return false;
  return SameColour(v[a].color, v[b].color) && SameColour(v[a].color, v[c].color) &&
         SameColour(v[a].color, v[c2].color);
}

}  // namespace

bool CanDrawTrianglesInto(const SDL_Surface* s) {
  if (!s || !s->pixels || !s->format || SDL_MUSTLOCK(s) || s->format->BytesPerPixel != 4) return false;
  const SDL_PixelFormat* f = s->format;
  return f->Rloss == 0 && f->Gloss == 0 && f->Bloss == 0 && (f->Amask == 0 || f->Aloss == 0) &&
         f->format != SDL_PIXELFORMAT_ARGB2101010;
}

void DrawTriangles(SDL_Renderer* renderer, SDL_Surface* surface, const SDL_Rect& clip, SDL_Texture* texture,
                   const Texels& texels, bool blend, const SDL_Vertex* v, int count) {
  if (count < 3 || count % 3 != 0) return;
  const bool textured = texture != nullptr;
  if (textured) {
    for (int i = 0; i < count; ++i) {
      const SDL_FPoint& t = v[i].tex_coord;
      // SDL refuses the whole call.
      if (t.x < 0.0f || t.y < 0.0f || t.x > 1.0f || t.y > 1.0f) return;
    }
  }
  SDL_Rect inside;
  const SDL_Rect whole{0, 0, surface->w, surface->h};
  if (!SDL_IntersectRect(&clip, &whole, &inside)) inside = {0, 0, 0, 0};
  const bool targetAlpha = surface->format->Amask != 0;
  // SDL may hold drawing back until asked: what it was given before goes under these.
  bool sdlDrew = true;
  auto toSdl = [&](const SDL_Vertex* tri, int n) {
    SDL_RenderGeometry(renderer, texture, tri, n, nullptr, 0);
    sdlDrew = true;
  };
  auto draw = [&](const int k[3]) {
    const SDL_Vertex &a = v[k[0]], &b = v[k[1]], &c = v[k[2]];
    const bool uniform = SameColour(a.color, b.color) && SameColour(a.color, c.color);
    if (!uniform || !Near(a) || !Near(b) || !Near(c) || (!textured && blend)) {
      const SDL_Vertex tri[3] = {a, b, c};
      toSdl(tri, 3);
      return;
    }
    if (inside.w <= 0 || inside.h <= 0) return;
    if (sdlDrew) SDL_RenderFlush(renderer), sdlDrew = false;
    Triangle t{};
    const SDL_Vertex* corners[3] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i) {
      t.d[i] = {int(corners[i]->position.x) * 2, int(corners[i]->position.y) * 2};
      t.s[i] = {int(corners[i]->tex_coord.x * float(texels.w)), int(corners[i]->tex_coord.y * float(texels.h))};
    }
    t.color = a.color;
    if (!textured) return Fill(surface, inside, t);
    const bool modulate = !(t.color.r == 255 && t.color.g == 255 && t.color.b == 255 && t.color.a == 255);
    kBlits[blend][modulate][targetAlpha](surface, inside, texels, t);
  };
  int prev[3] = {-1, -1, -1};
  for (int i = 0; i < count; i += 3) {
    int k[3];
    for (int j = 0; j < 3; ++j) k[j] = Remap(prev, i + j, v, textured);
    if (prev[0] == -1) {
      std::copy(k, k + 3, prev);
      continue;
    }
    if (TakenForRectangle(prev, k, v)) {
      const SDL_Vertex quad[6] = {v[prev[0]], v[prev[1]], v[prev[2]], v[k[0]], v[k[1]], v[k[2]]};
      toSdl(quad, 6);
      prev[0] = -1;
    } else {
      draw(prev);
      std::copy(k, k + 3, prev);
    }
  }
  if (prev[0] != -1) draw(prev);
  if (sdlDrew) SDL_RenderFlush(renderer);
}

}  // namespace platform
