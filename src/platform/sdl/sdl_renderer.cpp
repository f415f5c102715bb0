#include "platform/sdl/sdl_renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <utility>

#include "engine/core/log.h"
#include "engine/prefs/atomic_file.h"
#include "engine/render/render_system.h"
#include "engine/render/texture.h"
#include "platform/sdl/dirty_rects.h"
#include "platform/sdl/png_encoder.h"
#include "platform/sdl/soft_triangles.h"

using eng::Rect;

namespace platform {

namespace {
// Textures not drawn for this many frames leave the cache.
constexpr uint64_t kEvictAfterFrames = 600;

bool SameColour(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

SDL_Color ToSdl(const eng::Color& c) {
  auto b = [](float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// SDL's software rasteriser garbles triangles much larger than this many pixels
// across (streaks and noise where its stepping runs out of precision), which a
// full-HD window shows in the slanted light over the table. Such a triangle is
// cut in four at its edges' midpoints, which maps its picture exactly as before.
constexpr float kMaxSoftwareSpan = 512;

SDL_Vertex Midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
  auto mid = [](Uint8 x, Uint8 y) { return Uint8((int(x) + int(y) + 1) / 2); };
  return {{(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2},
          {mid(a.color.r, b.color.r), mid(a.color.g, b.color.g), mid(a.color.b, b.color.b), mid(a.color.a, b.color.a)},
          {(a.tex_coord.x + b.tex_coord.x) / 2, (a.tex_coord.y + b.tex_coord.y) / 2}};
}

void AppendSplit(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, std::vector<SDL_Vertex>& out) {
  const float w = std::max({a.position.x, b.position.x, c.position.x}) - std::min({a.position.x, b.position.x, c.position.x});
  const float h = std::max({a.position.y, b.position.y, c.position.y}) - std::min({a.position.y, b.position.y, c.position.y});
  if (!(w > kMaxSoftwareSpan || h > kMaxSoftwareSpan)) {
    out.insert(out.end(), {a, b, c});
    return;
  }
  const SDL_Vertex ab = Midpoint(a, b), bc = Midpoint(b, c), ca = Midpoint(c, a);
  AppendSplit(a, ab, ca, out);
  AppendSplit(ab, b, bc, out);
  AppendSplit(ca, bc, c, out);
  AppendSplit(ab, bc, ca, out);
}
}  // namespace

SdlRenderer::~SdlRenderer() {
  if (backdrop_) SDL_DestroyTexture(backdrop_);
  for (auto& [key, p] : prescaled_) SDL_DestroyTexture(p.texture);
  for (auto& [id, c] : cache_) {
    if (c.texture) SDL_DestroyTexture(c.texture);
    for (SDL_Texture* m : c.mirrored)
      if (m) SDL_DestroyTexture(m);
  }
}

SdlRenderer::SdlRenderer(SDL_Renderer* r, SDL_Surface* drawnInto) : renderer_(r), drawnInto_(drawnInto) {
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

const SDL_Vertex* SdlRenderer::Padded(const SDL_Vertex* in, uint32_t& count) {
  // SDL's software rasteriser leaves hairline gaps along edges that two triangles
  // share, which shows the table through a card. Pushing each corner half a pixel
  // away from its triangle's centre closes them; GPU renderers need none of this.
  // The texture coordinates move along with the corners, by the triangle's own
  // mapping, so the picture stays exactly where it was: otherwise each triangle
  // would shift it its own way, and a line crossing from one quad into the next
  // (where the two halves of a court card meet) would jog.
  split_.clear();
  // Triangles wholly outside the clip rectangle are left out. Where some were left
  // out between two that are drawn, one empty triangle off the window stands in
  // for them: SDL joins two neighbouring triangles that make an upright rectangle
  // into a rectangle copy, and two that were not neighbours must not become so.
  // (Two triangles that make a rectangle each span all of it, so they are left
  // out together or not at all.)
  bool leftOut = false;
  for (uint32_t t = 0; t + 2 < count; t += 3) {
    const SDL_Vertex &a = in[t], &b = in[t + 1], &c = in[t + 2];
    if (OutsideClip(std::min({a.position.x, b.position.x, c.position.x}),
                    std::min({a.position.y, b.position.y, c.position.y}),
                    std::max({a.position.x, b.position.x, c.position.x}),
                    std::max({a.position.y, b.position.y, c.position.y}))) {
      leftOut = true;
      continue;
    }
    if (leftOut && !split_.empty()) {
      const SDL_Vertex nothing{{-64, -64}, {0, 0, 0, 0}, {0, 0}};
      split_.insert(split_.end(), {nothing, nothing, nothing});
    }
    leftOut = false;
    AppendSplit(a, b, c, split_);
  }
  count = uint32_t(split_.size());
  // Padded in place: each triangle's edges and mapping are read before its corners move.
  for (uint32_t t = 0; t + 2 < count; t += 3) {
    SDL_Vertex* tri = &split_[t];
    // A see-through triangle (a dialog's shade) stays as it is: the two halves of
    // its quad would overlap along the diagonal and draw a darker line there.
    if (tri[0].color.a < 255 || tri[1].color.a < 255 || tri[2].color.a < 255) continue;
    const float e1x = tri[1].position.x - tri[0].position.x, e1y = tri[1].position.y - tri[0].position.y;
    const float e2x = tri[2].position.x - tri[0].position.x, e2y = tri[2].position.y - tri[0].position.y;
    const float det = e1x * e2y - e1y * e2x;
    const float f1u = tri[1].tex_coord.x - tri[0].tex_coord.x, f1v = tri[1].tex_coord.y - tri[0].tex_coord.y;
    const float f2u = tri[2].tex_coord.x - tri[0].tex_coord.x, f2v = tri[2].tex_coord.y - tri[0].tex_coord.y;
    float cx = (tri[0].position.x + tri[1].position.x + tri[2].position.x) / 3;
    float cy = (tri[0].position.y + tri[1].position.y + tri[2].position.y) / 3;
    for (int i = 0; i < 3; ++i) {
      float dx = tri[i].position.x - cx, dy = tri[i].position.y - cy;
      float len = std::sqrt(dx * dx + dy * dy);
      if (len < 1e-3f) continue;
      float k = std::min(0.75f, len * 0.5f) / len;
      dx *= k;
      dy *= k;
      tri[i].position.x += dx;
      tri[i].position.y += dy;
      if (std::fabs(det) < 1e-6f) continue;
      const float a = (dx * e2y - dy * e2x) / det, b = (e1x * dy - e1y * dx) / det;
      // SDL's software renderer refuses coordinates outside the texture.
      tri[i].tex_coord.x = std::clamp(tri[i].tex_coord.x + a * f1u + b * f2u, 0.0f, 1.0f);
      tri[i].tex_coord.y = std::clamp(tri[i].tex_coord.y + a * f1v + b * f2v, 0.0f, 1.0f);
    }
  }
  return split_.data();
}

// An upright rectangle given as two triangles in one colour, its picture upright
// too (u follows x only, v follows y only): a sprite, a text, a button, a shade.
struct SdlRenderer::UprightQuad {
  float left, top, right, bottom;
  float uLeft, vTop, uRight, vBottom;
  SDL_Color color;
};

// Whether v[0..6) is such a rectangle. Corners closer than a thousandth of a pixel
// count as one: transforms leave float dust on coordinates meant to be equal.
bool SdlRenderer::FindUprightQuad(const SDL_Vertex* v, UprightQuad& q) {
  constexpr float kPosition = 1e-3f, kTexture = 1e-5f;
  float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
  for (int i = 1; i < 6; ++i) {
    x0 = std::min(x0, v[i].position.x), x1 = std::max(x1, v[i].position.x);
    y0 = std::min(y0, v[i].position.y), y1 = std::max(y1, v[i].position.y);
  }
  if (!(x1 - x0 > 4 * kPosition && y1 - y0 > 4 * kPosition)) return false;  // also NaN
  // Corners: 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right.
  SDL_FPoint tex[4];
  bool seen[4] = {};
  unsigned corners[2] = {};
  for (int i = 0; i < 6; ++i) {
    const SDL_Vertex& p = v[i];
    if (std::memcmp(&p.color, &v[0].color, sizeof(SDL_Color)) != 0) return false;
    const bool left = std::fabs(p.position.x - x0) <= kPosition, right = std::fabs(p.position.x - x1) <= kPosition;
    const bool top = std::fabs(p.position.y - y0) <= kPosition, bottom = std::fabs(p.position.y - y1) <= kPosition;
    if (!(left || right) || !(top || bottom)) return false;
    const int k = (right ? 1 : 0) | (bottom ? 2 : 0);
    if (!seen[k]) {
      seen[k] = true;
      tex[k] = p.tex_coord;
    } else if (std::fabs(tex[k].x - p.tex_coord.x) > kTexture || std::fabs(tex[k].y - p.tex_coord.y) > kTexture) {
      return false;
    }
    corners[i / 3] |= 1u << k;
  }
  // Three corners each, meeting along a diagonal: together they cover the rectangle once.
  const unsigned shared = corners[0] & corners[1];
  if (corners[0] == corners[1] || (corners[0] | corners[1]) != 0xF || (shared != 0x9 && shared != 0x6)) return false;
  auto near = [](float a, float b) { return std::fabs(a - b) <= kTexture; };
  if (!near(tex[0].x, tex[2].x) || !near(tex[1].x, tex[3].x) || !near(tex[0].y, tex[1].y) || !near(tex[2].y, tex[3].y))
    return false;
  q = {x0, y0, x1, y1, tex[0].x, tex[0].y, tex[3].x, tex[3].y, v[0].color};
  return true;
}
void SdlRenderer::DrawSoftware(Cached* texture, const SDL_Vertex* v, uint32_t count) {
  // Upright rectangles are copied or filled as rectangles: SDL's triangle
  // rasteriser snaps corners to whole pixels and texels by truncation, which loses
  // a column of a picture's edge, tears a text along its quad's diagonal and draws
  // that diagonal across a see-through shade. The rest goes to it as triangles.
  SDL_Texture* sdlTexture = texture ? texture->texture : nullptr;
  uint32_t run = 0;  // first vertex not drawn yet
  auto flush = [&](uint32_t end) {
    if (end <= run) return;
    uint32_t n = end - run;
    const SDL_Vertex* drawn = Padded(v + run, n);
    if (n == 0) return;
    if (!texture) {
      Geometry(nullptr, drawn, n);
      return;
    }
    // SDL blends each textured triangle through a scratch picture of its size.
    // Triangles of one opaque colour (a card's rounded corners and sides, cut from
    // its paper) are that colour, filled straight into the window; triangles of
    // opaque texels (a turning card's back) are drawn into it without blending.
    // Neighbours of a kind go to SDL together.
    for (uint32_t k = 0; k < n;) {
      const SDL_Color kind = Sampled(*texture, drawn + k, 3);
      uint32_t e = k + 3;
      while (e < n && SameColour(kind, Sampled(*texture, drawn + e, 3))) e += 3;
      if (kind.a == 255) {
        for (uint32_t i = k; i < e; ++i) split_[i].color = kind;
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        Geometry(nullptr, drawn + k, e - k);
        SDL_RenderFlush(renderer_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      } else if (kind.a == 1) {
        SDL_SetTextureBlendMode(sdlTexture, SDL_BLENDMODE_NONE);
        Geometry(texture, drawn + k, e - k);
        SDL_RenderFlush(renderer_);
        SDL_SetTextureBlendMode(sdlTexture, SDL_BLENDMODE_BLEND);
      } else {
        Geometry(texture, drawn + k, e - k);
      }
      k = e;
    }
  };
  for (uint32_t i = 0; i + 3 <= count;) {
    UprightQuad q;
    if (i + 6 <= count && FindUprightQuad(v + i, q)) {
      flush(i);
      // Too thin for a rectangle: as triangles.
      if (!OutsideClip(q.left, q.top, q.right, q.bottom) && !DrawUpright(texture, q)) flush(i + 6);
      run = i += 6;
    } else {
      i += 3;
    }
  }
  flush(count - count % 3);
}

void SdlRenderer::Geometry(Cached* texture, const SDL_Vertex* v, uint32_t count) {
  SDL_Texture* t = texture ? texture->texture : nullptr;
  SDL_BlendMode mode = SDL_BLENDMODE_INVALID;
  if (t ? SDL_GetTextureBlendMode(t, &mode) : SDL_GetRenderDrawBlendMode(renderer_, &mode)) mode = SDL_BLENDMODE_INVALID;
  const uint8_t* texels = texture ? SourcePixels(*texture) : nullptr;
  if (!triangleTarget_ || (texture && !texels) || (mode != SDL_BLENDMODE_NONE && mode != SDL_BLENDMODE_BLEND)) {
    SDL_RenderGeometry(renderer_, t, v, int(count), nullptr, 0);
    return;
  }
  DrawTriangles(renderer_, triangleTarget_, clip_, t, texture ? Texels{texels, texture->w, texture->h} : Texels{},
                mode == SDL_BLENDMODE_BLEND, v, int(count));
}

const uint8_t* SdlRenderer::SourcePixels(const Cached& c) {
  const eng::Texture* t = c.source;
  if (!t || t->width() != c.w || t->height() != c.h || c.w <= 0 || c.h <= 0 ||
      t->pixels().size() < size_t(c.w) * size_t(c.h) * 4)
    return nullptr;
  return t->pixels().data();
}

SDL_Color SdlRenderer::TexelsIn(Cached& c, int x0, int y0, int x1, int y1) const {
  const uint8_t* px = SourcePixels(c);
  if (!opaqueShortcuts_ || !px) return {0, 0, 0, 0};
  x0 = std::clamp(x0, 0, c.w - 1), x1 = std::clamp(x1, 0, c.w - 1);
  y0 = std::clamp(y0, 0, c.h - 1), y1 = std::clamp(y1, 0, c.h - 1);
  if (x1 >= 1 << 16 || y1 >= 1 << 16) return {0, 0, 0, 0};
  const uint64_t key = uint64_t(x0) | uint64_t(y0) << 16 | uint64_t(x1) << 32 | uint64_t(y1) << 48;
  // A turning card samples a slightly other rectangle each frame: kept few.
  if (c.texelsIn.size() >= 4096) c.texelsIn.clear();
  auto [it, fresh] = c.texelsIn.try_emplace(key);
  if (fresh) {
    const uint8_t* first = &px[(size_t(y0) * size_t(c.w) + size_t(x0)) * 4];
    bool opaque = true, one = true;
    for (int y = y0; opaque && y <= y1; ++y)
      for (int x = x0; opaque && x <= x1; ++x) {
        const uint8_t* p = &px[(size_t(y) * size_t(c.w) + size_t(x)) * 4];
        opaque = p[3] == 255;
        one = one && std::memcmp(p, first, 4) == 0;
      }
    it->second = !opaque ? SDL_Color{0, 0, 0, 0} : one ? SDL_Color{first[0], first[1], first[2], 255} : SDL_Color{0, 0, 0, 1};
  }
  return it->second;
}

SDL_Color SdlRenderer::Sampled(Cached& c, const SDL_Vertex* v, uint32_t count) const {
  float u0 = v[0].tex_coord.x, u1 = u0, v0 = v[0].tex_coord.y, v1 = v0;
  for (uint32_t i = 0; i < count; ++i) {
    const SDL_Color& k = v[i].color;
    // Tinted or see-through triangles are left to SDL.
    if (k.r != 255 || k.g != 255 || k.b != 255 || k.a != 255) return {0, 0, 0, 0};
    u0 = std::min(u0, v[i].tex_coord.x), u1 = std::max(u1, v[i].tex_coord.x);
    v0 = std::min(v0, v[i].tex_coord.y), v1 = std::max(v1, v[i].tex_coord.y);
  }
  // The texels the triangles may sample, with one more each way.
  auto texel = [](float t, int size) { return int(std::floor(std::clamp(t, 0.0f, 1.0f) * float(size))); };
  return TexelsIn(c, texel(u0, c.w) - 1, texel(v0, c.h) - 1, texel(u1, c.w) + 1, texel(v1, c.h) + 1);
}

bool SdlRenderer::OutsideClip(float x0, float y0, float x1, float y1) const {
  // A pixel of slack each way besides the half pixel corners are pushed out by.
  constexpr float kSlack = 2;
  return x1 + kSlack < float(clip_.x) || y1 + kSlack < float(clip_.y) || x0 - kSlack > float(clip_.x + clip_.w) ||
         y0 - kSlack > float(clip_.y + clip_.h);
}

namespace {

// One axis of a scaled copy: screen pixels [dst, dst + dstLen) show the source's
// texels [0, srcLen) in screen order. Narrows both to the whole texels that cover
// the screen span [keep0, keep1); the screen span becomes where those texels land,
// so the picture stays where it was. A smoothed picture keeps one texel more on
// each side, so filtering near the cut sees the same neighbours (unless its texels
// are so large on screen that the extra one would cost more than it shows).
// False when nothing of it shows.
bool ClipAxis(int& dst, int& dstLen, int& srcFirst, int& srcLen, int keep0, int keep1, bool smooth) {
  const int d0 = std::max(dst, keep0), d1 = std::min(dst + dstLen, keep1);
  if (d1 <= d0) return false;
  if (d0 == dst && d1 == dst + dstLen) return true;  // nothing cut off
  const double scale = double(dstLen) / double(srcLen);
  const int margin = smooth && scale <= 16 ? 1 : 0;
  const int k0 = std::max(0, int(std::floor(double(d0 - dst) / scale)) - margin);
  const int k1 = std::min(srcLen, int(std::ceil(double(d1 - dst) / scale)) + margin);
  const int n0 = dst + int(std::lround(double(k0) * scale)), n1 = dst + int(std::lround(double(k1) * scale));
  if (k1 <= k0 || n1 <= n0) return false;
  srcFirst = k0;
  srcLen = k1 - k0;
  dst = n0;
  dstLen = n1 - n0;
  return true;
}

}  // namespace

bool SdlRenderer::DrawUpright(Cached* texture, const UprightQuad& q) {
  // Edges snap down to whole pixels as the triangle rasteriser's corners do, so a
  // rectangle meets the triangles beside it (and another rectangle) without a gap.
  auto edge = [](float e) { return int(std::floor(e)); };
  // Past a few million pixels the integer rectangles below would overflow; such a
  // quad has no business on screen, and SDL's triangles cope with it.
  constexpr float kLimit = 1 << 24;
  if (!(std::fabs(q.left) < kLimit && std::fabs(q.right) < kLimit && std::fabs(q.top) < kLimit &&
        std::fabs(q.bottom) < kLimit))
    return false;
  SDL_Rect dst{edge(q.left), edge(q.top), edge(q.right) - edge(q.left), edge(q.bottom) - edge(q.top)};
  if (dst.w <= 0 || dst.h <= 0) return false;
  SDL_Color c = q.color;
  if (!texture || texture->oneColour) {
    // A picture of one colour is that colour: a fill of the part in view, however
    // large the quad (a dialog's shade reaches far past the window).
    if (texture) {
      auto mod = [](Uint8 a, Uint8 b) { return Uint8((int(a) * int(b) + 127) / 255); };
      c = {mod(c.r, texture->texel.r), mod(c.g, texture->texel.g), mod(c.b, texture->texel.b),
           mod(c.a, texture->texel.a)};
    }
    SDL_Rect shown;
    if (c.a == 0 || !SDL_IntersectRect(&dst, &clip_, &shown)) return true;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(renderer_, &shown);
    return true;
  }
  // The texels shown, rounded to whole ones (pictures map whole texels to a quad).
  float u0 = q.uLeft * float(texture->w), u1 = q.uRight * float(texture->w);
  float v0 = q.vTop * float(texture->h), v1 = q.vBottom * float(texture->h);
  int flip = SDL_FLIP_NONE;
  if (u0 > u1) std::swap(u0, u1), flip |= SDL_FLIP_HORIZONTAL;
  if (v0 > v1) std::swap(v0, v1), flip |= SDL_FLIP_VERTICAL;
  const int sx = int(std::lround(u0)), sy = int(std::lround(v0));
  SDL_Rect src{sx, sy, int(std::lround(u1)) - sx, int(std::lround(v1)) - sy};
  if (src.w <= 0 || src.h <= 0) return false;
  // What the copy can sample: one opaque colour is a fill, opaque texels a copy
  // that need not blend.
  bool opaque = false;
  if (c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255) {
    const SDL_Color texels = TexelsIn(*texture, src.x - 1, src.y - 1, src.x + src.w, src.y + src.h);
    if (texels.a == 255) {
      SDL_Rect shown;
      if (!SDL_IntersectRect(&dst, &clip_, &shown)) return true;
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, texels.r, texels.g, texels.b, 255);
      SDL_RenderFillRect(renderer_, &shown);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      return true;
    }
    opaque = texels.a == 1;
  }
  SDL_Texture* t = texture->texture;
  const int mirroredBy = flip;
  if (flip != SDL_FLIP_NONE) {
    // A flipped copy is a plain copy from the mirrored picture.
    if (SDL_Texture* m = Mirrored(*texture, flip)) {
      t = m;
      if (flip & SDL_FLIP_HORIZONTAL) src.x = texture->w - src.x - src.w;
      if (flip & SDL_FLIP_VERTICAL) src.y = texture->h - src.y - src.h;
      flip = SDL_FLIP_NONE;
    }
  }
  // A scaled copy reaching past the window's edge makes SDL scale the whole quad
  // into a scratch picture first, and a flipped one always does: a shade or a strip
  // far larger than the window cost hundreds of megabytes and milliseconds. Such a
  // copy is cut down to what the clip rectangle shows, with the source cut to match.
  const bool scaled = src.w != dst.w || src.h != dst.h;
  const bool pastTarget = dst.x < 0 || dst.y < 0 || dst.x + dst.w > targetW_ || dst.y + dst.h > targetH_;
  if (scaled && (pastTarget || flip != SDL_FLIP_NONE)) {
    int firstX = 0, firstY = 0, lenX = src.w, lenY = src.h;
    if (!ClipAxis(dst.x, dst.w, firstX, lenX, clip_.x, clip_.x + clip_.w, texture->smooth) ||
        !ClipAxis(dst.y, dst.h, firstY, lenY, clip_.y, clip_.y + clip_.h, texture->smooth))
      return true;  // out of view
    // Screen order to source order: a flipped axis counts from the far side.
    src.x += (flip & SDL_FLIP_HORIZONTAL) ? src.w - firstX - lenX : firstX;
    src.y += (flip & SDL_FLIP_VERTICAL) ? src.h - firstY - lenY : firstY;
    src.w = lenX;
    src.h = lenY;
  }
  // A smoothed scaled copy makes SDL scale the picture into a scratch one of the
  // copy's size and blend that, every time: kept scaled, it is a plain copy. One
  // the clip rectangle cuts (a part of the window drawn again) is kept at once:
  // SDL scales a cut copy from a rounded part of the picture, a few levels off the
  // whole copy's pixels, and a plain copy cut is exact.
  const bool cut = dst.x < clip_.x || dst.y < clip_.y || dst.x + dst.w > clip_.x + clip_.w ||
                   dst.y + dst.h > clip_.y + clip_.h;
  if (texture->smooth && flip == SDL_FLIP_NONE && (src.w != dst.w || src.h != dst.h))
    if (SDL_Texture* p = Prescaled(*texture, t, mirroredBy, src, dst.w, dst.h, cut)) {
      t = p;
      src = {0, 0, dst.w, dst.h};
    }
  SDL_SetTextureColorMod(t, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t, c.a);
  if (opaque) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  if (flip == SDL_FLIP_NONE) SDL_RenderCopy(renderer_, t, &src, &dst);
  else SDL_RenderCopyEx(renderer_, t, &src, &dst, 0.0, nullptr, SDL_RendererFlip(flip));
  if (opaque) {
    SDL_RenderFlush(renderer_);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  }
  // Triangles take their colour from the vertices: leave the texture unmodulated.
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
  return true;
}

size_t SdlRenderer::PrescaledHash::operator()(const PrescaledKey& k) const {
  size_t h = std::hash<uint64_t>{}(k.textureId) ^ (std::hash<uint64_t>{}(k.version) << 1);
  for (int v : {k.flip, k.x, k.y, k.w, k.h, k.dstW, k.dstH}) h = h * 1000003u ^ std::hash<int>{}(v);
  return h;
}

void SdlRenderer::SetPrescaledBudget(size_t bytes) {
  prescaledBudgetSet_ = true;
  prescaledBudget_ = bytes;
  for (auto it = prescaled_.begin(); it != prescaled_.end();) {
    if (it->second.bytes > bytes / 8) {
      SDL_DestroyTexture(it->second.texture);
      prescaledBytes_ -= it->second.bytes;
      it = prescaled_.erase(it);
    } else {
      ++it;
    }
  }
  TrimPrescaled(bytes);
}

void SdlRenderer::TrimPrescaled(size_t budget) {
  while (prescaledBytes_ > budget && !prescaled_.empty()) {
    auto oldest = prescaled_.begin();
    for (auto it = prescaled_.begin(); it != prescaled_.end(); ++it)
      if (it->second.lastUsedFrame < oldest->second.lastUsedFrame) oldest = it;
    SDL_DestroyTexture(oldest->second.texture);
    prescaledBytes_ -= oldest->second.bytes;
    prescaled_.erase(oldest);
  }
}

void SdlRenderer::ForgetPrescaled(uint64_t textureId) {
  for (auto it = prescaled_.begin(); it != prescaled_.end();) {
    if (it->first.textureId == textureId) {
      SDL_DestroyTexture(it->second.texture);
      prescaledBytes_ -= it->second.bytes;
      it = prescaled_.erase(it);
    } else {
      ++it;
    }
  }
}

SDL_Texture* SdlRenderer::Prescaled(const Cached& c, SDL_Texture* t, int flip, const SDL_Rect& src, int w, int h,
                                     bool now) {
  const size_t budget = prescaledBudgetSet_ ? prescaledBudget_ : size_t(targetW_) * size_t(targetH_);
  const size_t bytes = size_t(w) * size_t(h) * 4;
  // Kept are pictures the size of a card or a button, many of which fit: a large
  // panel or the table would take the room of dozens of them for one copy a frame.
  if (bytes == 0 || bytes > budget / 8 || !c.source) return nullptr;
  const PrescaledKey key{c.source->id(), c.version, flip, src.x, src.y, src.w, src.h, w, h};
  if (auto it = prescaled_.find(key); it != prescaled_.end()) {
    it->second.lastUsedFrame = frame_;
    return it->second.texture;
  }
  // Kept from its second frame on: a picture drawn once (on a screen that then
  // stands still) is not worth the memory.
  if (auto [seen, first] = prescaledSeen_.try_emplace(key, frame_); !now && (first || seen->second == frame_))
    return nullptr;
  prescaledSeen_.erase(key);
  TrimPrescaled(budget - bytes);
  SDL_Texture* drawnOn = SDL_GetRenderTarget(renderer_);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_Texture* out = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!out) return nullptr;
  if (SDL_SetRenderTarget(renderer_, out) != 0) {
    SDL_DestroyTexture(out);
    return nullptr;
  }
  // Scaled as SDL scales it into its scratch picture: the texels as they are,
  // smoothed, nothing blended or tinted.
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
  const bool ok = SDL_RenderCopy(renderer_, t, &src, nullptr) == 0;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetRenderTarget(renderer_, drawnOn);
  SDL_RenderSetClipRect(renderer_, &clip_);
  if (!ok) {
    SDL_DestroyTexture(out);
    return nullptr;
  }
  SDL_SetTextureBlendMode(out, SDL_BLENDMODE_BLEND);
  prescaled_[key] = {out, bytes, frame_};
  prescaledBytes_ += bytes;
  return out;
}

SDL_Texture* SdlRenderer::Mirrored(Cached& c, int flip) {
  SDL_Texture*& m = c.mirrored[flip - 1];
  const uint8_t* px = SourcePixels(c);
  if (m || !px) return m;
  std::vector<uint8_t> out(size_t(c.w) * size_t(c.h) * 4);
  const bool across = flip & SDL_FLIP_HORIZONTAL, down = flip & SDL_FLIP_VERTICAL;
  for (int y = 0; y < c.h; ++y) {
    const uint8_t* from = &px[size_t(down ? c.h - 1 - y : y) * size_t(c.w) * 4];
    uint8_t* to = &out[size_t(y) * size_t(c.w) * 4];
    if (!across) std::memcpy(to, from, size_t(c.w) * 4);
    else
      for (int x = 0; x < c.w; ++x) std::memcpy(to + size_t(x) * 4, from + size_t(c.w - 1 - x) * 4, 4);
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, c.smooth ? "1" : "0");
  m = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, c.w, c.h);
  if (!m) return nullptr;  // drawn flipped by SDL instead
  SDL_SetTextureBlendMode(m, SDL_BLENDMODE_BLEND);
  SDL_UpdateTexture(m, nullptr, out.data(), c.w * 4);
  return m;
}

SdlRenderer::Cached* SdlRenderer::CachedFor(const eng::Texture* t) {
  if (!t) return nullptr;
  Cached& c = cache_[t->id()];
  c.lastUsedFrame = frame_;
  c.source = t;
  if (c.texture && c.version == t->version() && c.w == t->width() && c.h == t->height() && c.smooth == t->smooth)
    return &c;
  for (SDL_Texture*& m : c.mirrored)
    if (m) SDL_DestroyTexture(m), m = nullptr;
  if (c.texture) ForgetPrescaled(t->id());
  if (c.texture && (c.w != t->width() || c.h != t->height() || c.smooth != t->smooth)) {
    SDL_DestroyTexture(c.texture);
    c.texture = nullptr;
  }
  if (!c.texture) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, t->smooth ? "1" : "0");
    c.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, t->width(), t->height());
    if (!c.texture) {
      eng::log::Warn("Renderer: cannot make a {}x{} texture for \"{}\": {}", t->width(), t->height(), t->name(),
                     SDL_GetError());
      return nullptr;
    }
    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
  }
  const std::vector<uint8_t>& px = t->pixels();
  SDL_UpdateTexture(c.texture, nullptr, px.data(), t->width() * 4);
  c.version = t->version();
  c.w = t->width();
  c.h = t->height();
  c.smooth = t->smooth;
  c.texelsIn.clear();
  c.oneColour = px.size() >= 4;
  for (size_t i = 4; c.oneColour && i + 4 <= px.size(); i += 4) c.oneColour = std::memcmp(&px[i], &px[0], 4) == 0;
  if (c.oneColour) c.texel = {px[0], px[1], px[2], px[3]};
  return &c;
}

void SdlRenderer::Draw(const eng::RenderList& list, int width, int height, const SDL_Rect* only) {
  DrawParts(list, width, height, only, only ? 1 : 0);
}

void SdlRenderer::Draw(const eng::RenderList& list, int width, int height, const std::vector<SDL_Rect>& parts) {
  if (!parts.empty()) DrawParts(list, width, height, parts.data(), parts.size());
}

size_t SdlRenderer::PassesUnder(size_t commands) const {
  size_t passes = 0;
  while (passes < shownPasses_.size() && shownPasses_[passes].firstCommand < commands) ++passes;
  return passes;
}

void SdlRenderer::DrawSteps(const eng::RenderList& list, int height, const SDL_Rect& part, size_t fromCommand,
                            size_t toCommand, size_t fromPass, size_t toPass) {
  const SDL_Rect target{0, 0, targetW_, targetH_};
  size_t first = 0, p = 0;
  for (const eng::RenderPass& pass : list) {
    const size_t end = first + pass.commands.size();
    const bool fill = pass.clear == eng::CameraClear::SolidColor && p >= fromPass && p < toPass;
    ++p;
    const size_t from = std::max(first, fromCommand), to = std::min(end, toCommand);
    first = end;
    if (!fill && from >= to) continue;
    // Pass rects have a bottom-left origin; SDL's is the top-left.
    SDL_Rect vp{int(std::lround(pass.pixelRect.x)),
                int(std::lround(float(height) - pass.pixelRect.y - pass.pixelRect.height)),
                int(std::lround(pass.pixelRect.width)), int(std::lround(pass.pixelRect.height))};
    SDL_Rect clip;
    if (!SDL_IntersectRect(&vp, &part, &clip) || !SDL_IntersectRect(&clip, &target, &clip)) continue;
    SDL_RenderSetClipRect(renderer_, &clip);
    clip_ = clip;
    if (fill) {
      SDL_Color c = ToSdl(pass.background);
      SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
      SDL_RenderFillRect(renderer_, &vp);
    }
    for (size_t k = from; k < to; ++k) {
      const eng::DrawCommand& cmd = pass.commands[k - (end - pass.commands.size())];
      if (cmd.vertexCount == 0) continue;
      // RenderVertex has SDL_Vertex's layout: hand the list over as it is.
      const auto* v = reinterpret_cast<const SDL_Vertex*>(pass.vertices.data() + cmd.firstVertex);
      Cached* texture = CachedFor(cmd.texture);
      if (software_) DrawSoftware(texture, v, cmd.vertexCount);
      else SDL_RenderGeometry(renderer_, texture ? texture->texture : nullptr, v, int(cmd.vertexCount), nullptr, 0);
    }
  }
}

bool SdlRenderer::Compose(const eng::RenderList& list, int height, size_t commands) {
  if (backdrop_ && (backdropW_ != targetW_ || backdropH_ != targetH_)) {
    SDL_DestroyTexture(backdrop_);
    backdrop_ = nullptr;
  }
  if (!backdrop_) {
    // In the window's own format, so that copying from it is a plain copy.
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    Uint32 format = window ? SDL_GetWindowPixelFormat(window) : Uint32(SDL_PIXELFORMAT_UNKNOWN);
    if (format == SDL_PIXELFORMAT_UNKNOWN) format = SDL_PIXELFORMAT_ABGR8888;
    backdrop_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, targetW_, targetH_);
    if (!backdrop_) {
      eng::log::Warn("Renderer: cannot make a {}x{} backdrop: {}", targetW_, targetH_, SDL_GetError());
      return false;
    }
    SDL_SetTextureBlendMode(backdrop_, SDL_BLENDMODE_NONE);
    backdropW_ = targetW_;
    backdropH_ = targetH_;
  }
  if (SDL_SetRenderTarget(renderer_, backdrop_) != 0) {
    SDL_DestroyTexture(backdrop_);
    backdrop_ = nullptr;
    return false;
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const size_t passes = PassesUnder(commands);
  SDL_Surface* window = std::exchange(triangleTarget_, nullptr);  // SDL draws the backdrop
  DrawSteps(list, height, {0, 0, targetW_, targetH_}, 0, commands, 0, passes);
  triangleTarget_ = window;
  SDL_SetRenderTarget(renderer_, nullptr);
  backdropCommands_ = commands;
  backdropPasses_ = passes;
  backdropMade_ = compares_;
  return true;
}

void SdlRenderer::DrawParts(const eng::RenderList& list, int width, int height, const SDL_Rect* parts, size_t count) {
  ++frame_;
  // What is drawn on: the window's surface or a screenshot's target.
  if (SDL_GetRendererOutputSize(renderer_, &targetW_, &targetH_) != 0) targetW_ = width, targetH_ = height;
  // Triangles are written into the window's pixels when they can be.
  const bool intoWindow = software_ && !SDL_GetRenderTarget(renderer_);
  triangleTarget_ = nullptr;
  if (intoWindow && ownTriangles_) {
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    SDL_Surface* s = window ? SDL_GetWindowSurface(window) : drawnInto_;
    if (CanDrawTrianglesInto(s) && s->w == targetW_ && s->h == targetH_) triangleTarget_ = s;
  }
  // The backdrop serves the window's list as last compared (a screenshot's target
  // and a list not compared draw everything).
  const bool forWindow = intoWindow && list.changes() == shownChanges_ &&
                         width == shownW_ && height == shownH_ && targetW_ == width && targetH_ == height;
  if (forWindow && settledCommands_ > backdropCommands()) Compose(list, height, settledCommands_);
  const size_t under = forWindow ? backdropCommands() : 0;
  const size_t passesUnder = under > 0 ? backdropPasses_ : 0;
  const SDL_Rect whole{0, 0, targetW_, targetH_};
  if (count == 0) {
    parts = &whole;
    count = 1;
  }
  for (size_t i = 0; i < count; ++i) {
    const SDL_Rect& part = parts[i];
    SDL_RenderSetClipRect(renderer_, &part);
    if (under > 0) {
      SDL_RenderCopy(renderer_, backdrop_, &part, &part);
    } else {
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      if (&part == &whole) SDL_RenderClear(renderer_);
      else SDL_RenderFillRect(renderer_, &part);  // a clear ignores the clip rectangle
    }
    DrawSteps(list, height, part, under, SIZE_MAX, passesUnder, SIZE_MAX);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  // Drop textures that have not been drawn for a while (their owners are likely gone).
  if (frame_ % 120 == 0) {
    for (auto it = cache_.begin(); it != cache_.end();) {
      if (frame_ - it->second.lastUsedFrame > kEvictAfterFrames) {
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        for (SDL_Texture* m : it->second.mirrored)
          if (m) SDL_DestroyTexture(m);
        ForgetPrescaled(it->first);
        it = cache_.erase(it);
      } else {
        ++it;
      }
    }
    std::erase_if(prescaledSeen_, [&](const auto& seen) { return frame_ - seen.second > kEvictAfterFrames; });
    for (auto it = prescaled_.begin(); it != prescaled_.end();) {
      if (frame_ - it->second.lastUsedFrame > kEvictAfterFrames) {
        SDL_DestroyTexture(it->second.texture);
        prescaledBytes_ -= it->second.bytes;
        it = prescaled_.erase(it);
      } else {
        ++it;
      }
    }
  }
}

namespace {
// Every triangle of a draw call: the parts it touches (a call may hold pictures
// far apart, as a text's letters are).
void CoverTriangles(DirtyRects& dirty, const eng::RenderVertex* v, size_t count) {
  for (size_t t = 0; t + 3 <= count; t += 3) {
    dirty.Add(std::min({v[t].x, v[t + 1].x, v[t + 2].x}), std::min({v[t].y, v[t + 1].y, v[t + 2].y}),
              std::max({v[t].x, v[t + 1].x, v[t + 2].x}), std::max({v[t].y, v[t + 1].y, v[t + 2].y}));
  }
}
}  // namespace

void SdlRenderer::CoverByMatching(DirtyRects& dirty) {
  auto sameTriangle = [&](size_t now, size_t was) {
    constexpr size_t kTriangle = 3 * sizeof(eng::RenderVertex);
    return nextPictures_[now] == shownPictures_[was] &&
           std::memcmp(&nextVertices_[now * kTriangle], &shownVertices_[was * kTriangle], kTriangle) == 0;
  };
  for (size_t p = 0; p < nextPasses_.size() && p < shownPasses_.size(); ++p) {
    const ShownPass &now = nextPasses_[p], &was = shownPasses_[p];
    const size_t n0 = now.firstVertex / 3, n1 = n0 + now.vertexCount / 3;
    const size_t o0 = was.firstVertex / 3, o1 = o0 + was.vertexCount / 3;
    const size_t shorter = std::min(n1 - n0, o1 - o0);
    size_t first = 0, last = 0;
    while (first < shorter && sameTriangle(n0 + first, o0 + first)) ++first;
    while (last < shorter - first && sameTriangle(n1 - 1 - last, o1 - 1 - last)) ++last;
    CoverMoved(now, n0 + first, n1 - last, was, o0 + first, o1 - last, dirty);
  }
}

void SdlRenderer::CoverMoved(const ShownPass& now, size_t now0, size_t now1, const ShownPass& was, size_t was0,
                             size_t was1, DirtyRects& dirty) {
  // A pixel shows the triangles over it in their order: where every one of them
  // is drawn as it was, and in the same order among themselves, it stays. So the
  // triangles between, cut at their draw calls, are matched with those shown (the
  // same picture and corners); the longest run of matches kept in order stands
  // still, and the rest (new ones, ones gone, and ones that moved past others in
  // the order, as a flying card does) is drawn again.
  auto cut = [](const std::vector<ShownCommand>& commands, const ShownPass& pass, size_t t0, size_t t1,
                std::vector<ShownCommand>& out) {
    out.clear();
    for (size_t k = pass.firstCommand; k < size_t(pass.firstCommand) + pass.commandCount; ++k) {
      const ShownCommand& c = commands[k];
      const size_t from = std::max<size_t>(c.first / 3, t0), to = std::min<size_t>((c.first + c.count) / 3, t1);
      if (from < to) out.push_back({c.textureId, c.textureVersion, uint32_t(3 * from), uint32_t(3 * (to - from))});
    }
  };
  cut(nextCommands_, now, now0, now1, nowRuns_);
  cut(shownCommands_, was, was0, was1, wasRuns_);
  auto vertices = [](const std::vector<uint8_t>& bytes, const ShownCommand& c) {
    return reinterpret_cast<const eng::RenderVertex*>(bytes.data()) + c.first;
  };
  auto same = [&](const ShownCommand& a, const ShownCommand& b) {
    return a.textureId == b.textureId && a.textureVersion == b.textureVersion && a.count == b.count &&
           std::memcmp(vertices(nextVertices_, a), vertices(shownVertices_, b),
                       size_t(a.count) * sizeof(eng::RenderVertex)) == 0;
  };
  // The shown runs by a key of their picture and first and last corner.
  auto key = [](const ShownCommand& c, const eng::RenderVertex* v) {
    uint64_t h = (c.textureId * 0x9E3779B97F4A7C15ull) ^ (c.textureVersion + 0x632BE59BD9B4E019ull) ^
                 (uint64_t(c.count) << 40);
    uint32_t words[10];
    std::memcpy(words, v, sizeof(eng::RenderVertex));
    std::memcpy(words + 5, v + c.count - 1, sizeof(eng::RenderVertex));
    for (uint32_t w : words) h = (h ^ w) * 0x100000001B3ull;
    return h;
  };
  matchKeys_.clear();
  for (size_t j = 0; j < wasRuns_.size(); ++j) matchKeys_.push_back({key(wasRuns_[j], vertices(shownVertices_, wasRuns_[j])), j});
  std::sort(matchKeys_.begin(), matchKeys_.end());
  matchUsed_.assign(wasRuns_.size(), false);
  // For each run now, the shown run it matches (or none).
  matchOf_.assign(nowRuns_.size(), SIZE_MAX);
  for (size_t i = 0; i < nowRuns_.size(); ++i) {
    const uint64_t k = key(nowRuns_[i], vertices(nextVertices_, nowRuns_[i]));
    for (auto it = std::lower_bound(matchKeys_.begin(), matchKeys_.end(), std::pair<uint64_t, size_t>{k, 0});
         it != matchKeys_.end() && it->first == k; ++it)
      if (!matchUsed_[it->second] && same(nowRuns_[i], wasRuns_[it->second])) {
        matchUsed_[it->second] = true;
        matchOf_[i] = it->second;
        break;
      }
  }
  // The longest chain of matches in the shown order (patience sorting): tails[k]
  // ends the best chain of k + 1 so far, before[i] comes before i in its chain.
  std::vector<size_t>& tails = matchTails_;
  std::vector<size_t>& before = matchBefore_;
  tails.clear();
  before.assign(nowRuns_.size(), SIZE_MAX);
  for (size_t i = 0; i < nowRuns_.size(); ++i) {
    if (matchOf_[i] == SIZE_MAX) continue;
    auto at = std::lower_bound(tails.begin(), tails.end(), matchOf_[i],
                               [&](size_t t, size_t j) { return matchOf_[t] < j; });
    if (at != tails.begin()) before[i] = *(at - 1);
    if (at == tails.end()) tails.push_back(i);
    else *at = i;
  }
  matchStays_.assign(nowRuns_.size(), false);
  for (size_t i = tails.empty() ? SIZE_MAX : tails.back(); i != SIZE_MAX; i = before[i]) matchStays_[i] = true;
  for (size_t i = 0; i < nowRuns_.size(); ++i)
    if (!matchStays_[i]) CoverTriangles(dirty, vertices(nextVertices_, nowRuns_[i]), nowRuns_[i].count);
  for (size_t j = 0; j < wasRuns_.size(); ++j)
    if (!matchUsed_[j]) CoverTriangles(dirty, vertices(shownVertices_, wasRuns_[j]), wasRuns_[j].count);
}

SdlRenderer::Change SdlRenderer::CompareWithLast(const eng::RenderList& list, int width, int height) {
  ++compares_;
  DirtyRects dirty(width, height);
  auto cover = [&dirty](const eng::RenderVertex* v, size_t count) {
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (size_t i = 0; i < count; ++i) {
      x0 = std::min(x0, v[i].x), y0 = std::min(y0, v[i].y);
      x1 = std::max(x1, v[i].x), y1 = std::max(y1, v[i].y);
    }
    if (count > 0) dirty.Add(x0, y0, x1, y1);
  };
  auto shownAt = [](const std::vector<uint8_t>& bytes, size_t vertex) {
    return reinterpret_cast<const eng::RenderVertex*>(bytes.data()) + vertex;
  };
  bool whole = false;
  if (list.changes() == shownChanges_ && width == shownW_ && height == shownH_) {
    // The list says it is what it was: only a picture drawn anew in place could
    // differ (nothing the triangles say).
    size_t i = 0;
    for (const eng::RenderPass& pass : list)
      for (const eng::DrawCommand& c : pass.commands) {
        ShownCommand& shown = shownCommands_[i];
        const uint64_t version = c.texture ? c.texture->version() : 0;
        if (version != shown.textureVersion) {
          shown.textureVersion = version;
          commandSince_[i] = compares_;
          cover(pass.vertices.data() + c.firstVertex, c.vertexCount);
        }
        ++i;
      }
  } else {
    shownChanges_ = list.changes();
    nextVertices_.clear();
    nextCommands_.clear();
    nextPasses_.clear();
    nextPictures_.clear();
    for (const eng::RenderPass& pass : list) {
      const Rect& r = pass.pixelRect;
      const uint32_t base = uint32_t(nextVertices_.size() / sizeof(eng::RenderVertex));
      nextPasses_.push_back({{r.x, r.y, r.width, r.height},
                             int(pass.clear),
                             {pass.background.r, pass.background.g, pass.background.b, pass.background.a},
                             uint32_t(nextCommands_.size()),
                             uint32_t(pass.commands.size()),
                             base,
                             uint32_t(pass.vertices.size())});
      const auto* bytes = reinterpret_cast<const uint8_t*>(pass.vertices.data());
      nextVertices_.insert(nextVertices_.end(), bytes, bytes + pass.vertices.size() * sizeof(eng::RenderVertex));
      nextPictures_.resize(nextVertices_.size() / sizeof(eng::RenderVertex) / 3);
      for (const eng::DrawCommand& c : pass.commands) {
        const TrianglePicture picture{c.texture ? c.texture->id() : 0, c.texture ? c.texture->version() : 0};
        nextCommands_.push_back({picture.textureId, picture.textureVersion, base + c.firstVertex, c.vertexCount});
        std::fill_n(nextPictures_.begin() + (base + c.firstVertex) / 3, c.vertexCount / 3, picture);
      }
    }
    nextCommandSince_.assign(nextCommands_.size(), compares_);
    nextPassSince_.assign(nextPasses_.size(), compares_);
    auto sameCommand = [&](const ShownCommand& now, const ShownCommand& was) {
      return now.textureId == was.textureId && now.textureVersion == was.textureVersion && now.count == was.count &&
             std::memcmp(&nextVertices_[size_t(now.first) * sizeof(eng::RenderVertex)],
                         &shownVertices_[size_t(was.first) * sizeof(eng::RenderVertex)],
                         size_t(now.count) * sizeof(eng::RenderVertex)) == 0;
    };
    auto samePass = [](const ShownPass& a, const ShownPass& b) {
      return std::memcmp(a.rect, b.rect, sizeof a.rect) == 0 && a.clear == b.clear &&
             std::memcmp(a.background, b.background, sizeof a.background) == 0;
    };
    auto sameSpan = [](const ShownCommand& a, const ShownCommand& b) { return a.first == b.first && a.count == b.count; };
    if (width != shownW_ || height != shownH_ || nextPasses_ != shownPasses_ ||
        nextCommands_.size() != shownCommands_.size() || nextVertices_.size() != shownVertices_.size() ||
        !std::equal(nextCommands_.begin(), nextCommands_.end(), shownCommands_.begin(), sameSpan)) {
      // Other draw calls or other numbers of triangles (a card turned over, or
      // drawn in another place in the order as it flies): within each pass, the
      // draw calls drawn anew, gone, or moved past others in the order are drawn
      // again, where they were and where they are.
      whole = width != shownW_ || height != shownH_ || nextPasses_.size() != shownPasses_.size();
      for (size_t p = 0; p < nextPasses_.size() && !whole; ++p) whole = !samePass(nextPasses_[p], shownPasses_[p]);
      if (!whole) CoverByMatching(dirty);
      // What is drawn first and is as it was keeps its age, so the backdrop
      // holding it stays.
      if (width == shownW_ && height == shownH_)
        for (size_t p = 0; p < nextPasses_.size() && p < shownPasses_.size(); ++p) {
          const ShownPass &now = nextPasses_[p], &was = shownPasses_[p];
          if (!samePass(now, was)) break;
          nextPassSince_[p] = passSince_[p];
          size_t k = 0;
          for (; k < now.commandCount && k < was.commandCount; ++k) {
            if (!sameCommand(nextCommands_[now.firstCommand + k], shownCommands_[was.firstCommand + k])) break;
            nextCommandSince_[now.firstCommand + k] = commandSince_[was.firstCommand + k];
          }
          if (k < now.commandCount || k < was.commandCount) break;
        }
    } else {
      // The same passes and draw calls, each over the same span of triangles: the
      // changed triangles, where they were and where they are now, bound what needs
      // drawing again.
      nextPassSince_ = passSince_;
      constexpr size_t kTriangle = 3 * sizeof(eng::RenderVertex);
      for (size_t i = 0; i < nextCommands_.size(); ++i) {
        const ShownCommand& now = nextCommands_[i];
        const ShownCommand& was = shownCommands_[i];
        nextCommandSince_[i] = commandSince_[i];
        if (now.textureId != was.textureId || now.textureVersion != was.textureVersion) {
          // Other pixels under the same triangles (a text drawn anew, say).
          cover(shownAt(nextVertices_, now.first), now.count);
          cover(shownAt(shownVertices_, was.first), was.count);
          nextCommandSince_[i] = compares_;
          continue;
        }
        for (size_t t = now.first; t + 3 <= size_t(now.first) + now.count; t += 3) {
          if (std::memcmp(&nextVertices_[t * sizeof(eng::RenderVertex)], &shownVertices_[t * sizeof(eng::RenderVertex)],
                          kTriangle) == 0)
            continue;
          cover(shownAt(nextVertices_, t), 3);
          cover(shownAt(shownVertices_, t), 3);
          nextCommandSince_[i] = compares_;
        }
      }
      // Draw calls that swapped places in the order (a card flying past others
      // drawn with the same picture) differ at every place between: matched
      // instead, only the ones that moved are drawn again.
      if (!dirty.empty() && !dirty.whole()) {
        DirtyRects matched(width, height);
        CoverByMatching(matched);
        if (matched.area() < dirty.area()) dirty = std::move(matched);
      }
    }
    shownVertices_.swap(nextVertices_);
    shownPictures_.swap(nextPictures_);
    shownCommands_.swap(nextCommands_);
    shownPasses_.swap(nextPasses_);
    commandSince_.swap(nextCommandSince_);
    passSince_.swap(nextPassSince_);
    shownW_ = width;
    shownH_ = height;
  }
  // The backdrop holds draw calls as they were when it was made: once one of them
  // changes, it goes.
  if (backdrop_ && backdropCommands_ > 0) {
    bool holds = backdropCommands_ <= commandSince_.size() && backdropPasses_ <= passSince_.size() &&
                 backdropW_ == width && backdropH_ == height;
    for (size_t i = 0; holds && i < backdropCommands_; ++i) holds = commandSince_[i] <= backdropMade_;
    for (size_t p = 0; holds && p < backdropPasses_; ++p) holds = passSince_[p] <= backdropMade_;
    if (!holds) backdropCommands_ = backdropPasses_ = 0;
  }
  // What has stood still long enough at the bottom of the list, pass by pass.
  settledCommands_ = 0;
  for (size_t p = 0; p < shownPasses_.size(); ++p) {
    if (passSince_[p] + kSettledFrames > compares_) break;
    const ShownPass& pass = shownPasses_[p];
    size_t k = 0;
    while (k < pass.commandCount && commandSince_[pass.firstCommand + k] + kSettledFrames <= compares_) ++k;
    settledCommands_ = pass.firstCommand + k;
    if (k < pass.commandCount) break;
  }
  Change change;
  if (whole) {
    change.any = change.whole = true;
  } else if (dirty.whole()) {
    change.any = change.whole = true;
  } else if (!dirty.empty()) {
    change.any = true;
    change.parts = dirty.rects();
    change.region = dirty.bounds();
  }
  return change;
}

bool SdlRenderer::SavePng(const eng::RenderList& list, int width, int height, const std::string& path,
                          bool intoWindow) {
  SDL_Texture* target =
      intoWindow ? nullptr
                 : SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, width, height);
  SDL_Surface* surface = nullptr;
  bool ok = false;
  if (intoWindow || (target && SDL_SetRenderTarget(renderer_, target) == 0)) {
    Draw(list, width, height);
    surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (surface && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ABGR8888, surface->pixels, surface->pitch) == 0) {
      // Screenshots are opaque, as the window is.
      auto* px = static_cast<Uint8*>(surface->pixels);
      for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) px[y * surface->pitch + x * 4 + 3] = 255;
      // Made in memory and written in one go: a failure leaves no partial file.
      std::string png, error;
      ok = EncodePng(surface, png, error) && eng::WriteOutputFile(path, png, error);
      if (!ok) eng::log::Error("Renderer: cannot write {}: {}", path, error);
    } else {
      eng::log::Error("Renderer: cannot read the frame back: {}", SDL_GetError());
    }
    if (target) SDL_SetRenderTarget(renderer_, nullptr);
  } else {
    eng::log::Error("Renderer: cannot draw offscreen: {}", SDL_GetError());
  }
  if (surface) SDL_FreeSurface(surface);
  if (target) SDL_DestroyTexture(target);
  return ok;
}

}  // namespace platform
