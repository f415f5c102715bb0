// Triangles written into a surface's pixels by DrawTriangles come out exactly as
// SDL's software renderer draws them: textured and plain, blended and not, tinted
// and see-through, cut by the clip rectangle and the surface's edge, slivers and
// triangles SDL takes for rectangles, on targets with and without alpha.
#include "platform/sdl/soft_triangles.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr int kSize = 160;

struct Canvas {
  SDL_Surface* surface;
  SDL_Renderer* renderer;
  SDL_Texture* texture = nullptr;
  Canvas(Uint32 format, const std::vector<uint8_t>& start)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, format)),
        renderer(SDL_CreateSoftwareRenderer(surface)) {
    for (int y = 0; y < kSize; ++y)
      std::memcpy(static_cast<uint8_t*>(surface->pixels) + y * surface->pitch, &start[size_t(y) * kSize * 4],
                  kSize * 4);
  }
  ~Canvas() {
    if (texture) SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  int FirstDifference(const Canvas& o) const {
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        const auto* a = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
        const auto* b = static_cast<const uint8_t*>(o.surface->pixels) + y * o.surface->pitch + x * 4;
        if (std::memcmp(a, b, 4) != 0) return y * kSize + x;
      }
    return -1;
  }
};

struct Case {
  const char* name;
  Uint32 format;
  bool textured;
  SDL_BlendMode blend;
};

TEST(SoftTriangles, DrawTheVeryPixelsSdlDraws) {
  const Case cases[] = {
      {"window, blended picture", SDL_PIXELFORMAT_RGB888, true, SDL_BLENDMODE_BLEND},
      {"window, picture without blending", SDL_PIXELFORMAT_RGB888, true, SDL_BLENDMODE_NONE},
      {"window, plain fill", SDL_PIXELFORMAT_RGB888, false, SDL_BLENDMODE_NONE},
      {"window, see-through fill", SDL_PIXELFORMAT_RGB888, false, SDL_BLENDMODE_BLEND},
      {"alpha target, blended picture", SDL_PIXELFORMAT_ARGB8888, true, SDL_BLENDMODE_BLEND},
      {"alpha target, picture without blending", SDL_PIXELFORMAT_ARGB8888, true, SDL_BLENDMODE_NONE},
      {"picture's own format, blended", SDL_PIXELFORMAT_ABGR8888, true, SDL_BLENDMODE_BLEND},
      {"picture's own format, without blending", SDL_PIXELFORMAT_ABGR8888, true, SDL_BLENDMODE_NONE},
      {"picture's own format, plain fill", SDL_PIXELFORMAT_ABGR8888, false, SDL_BLENDMODE_NONE},
  };
  std::mt19937 rng(20261226);
  auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  // A picture with opaque, clear and half-clear texels.
  constexpr int kTexW = 37, kTexH = 23;
  std::vector<uint8_t> texels(kTexW * kTexH * 4);
  for (size_t i = 0; i < texels.size(); i += 4) {
    for (int c = 0; c < 3; ++c) texels[i + c] = uint8_t(uniform(0, 255));
    const int kind = uniform(0, 3);
    texels[i + 3] = kind == 0 ? 0 : kind == 1 ? 255 : uint8_t(uniform(1, 254));
  }
  const platform::Texels picture{texels.data(), kTexW, kTexH};

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> start(size_t(kSize) * kSize * 4);
    for (uint8_t& b : start) b = uint8_t(uniform(0, 255));
    Canvas sdl(c.format, start), own(c.format, start);
    ASSERT_TRUE(sdl.renderer && own.renderer) << SDL_GetError();
    ASSERT_TRUE(platform::CanDrawTrianglesInto(own.surface));
    for (Canvas* k : {&sdl, &own}) {
      if (c.textured) {
        k->texture = SDL_CreateTexture(k->renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, kTexW, kTexH);
        ASSERT_NE(k->texture, nullptr) << SDL_GetError();
        SDL_UpdateTexture(k->texture, nullptr, texels.data(), kTexW * 4);
        SDL_SetTextureBlendMode(k->texture, c.blend);
      } else {
        SDL_SetRenderDrawBlendMode(k->renderer, c.blend);
      }
    }
    for (int draw = 0; draw < 600; ++draw) {
      // Corners past the edges, on whole and half pixels; texels to both ends.
      auto corner = [&] {
        SDL_Vertex v{};
        v.position = {float(uniform(-60, 220)) + float(uniform(0, 3)) * 0.25f,
                      float(uniform(-60, 220)) + float(uniform(0, 3)) * 0.25f};
        v.tex_coord = {float(uniform(0, 8)) / 8, float(uniform(0, 8)) / 8};
        return v;
      };
      std::vector<SDL_Vertex> v;
      const int kind = uniform(0, 4);
      if (kind == 0) {
        // An upright rectangle as two triangles, which SDL copies as a rectangle.
        const float x0 = float(uniform(-20, 150)), y0 = float(uniform(-20, 150));
        const float x1 = x0 + float(uniform(1, 60)), y1 = y0 + float(uniform(1, 60));
        const SDL_FPoint p[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        const SDL_FPoint t[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i : {0, 1, 2, 0, 2, 3}) v.push_back({p[i], {}, t[i]});
      } else if (kind == 1) {
        // A sliver: a corner barely off the line through the other two.
        SDL_Vertex a = corner(), b = corner(), m{};
        m.position = {(a.position.x + b.position.x) / 2 + 0.75f, (a.position.y + b.position.y) / 2};
        m.tex_coord = a.tex_coord;
        v = {a, b, m};
      } else {
        for (int i = 0, n = 3 * uniform(1, 3); i < n; ++i) v.push_back(corner());
      }
      // With every corner on the picture's far edge SDL samples past its last
      // row or column, memory that is not the picture's.
      bool pastPicture = false;
      for (size_t t = 0; t < v.size(); t += 3)
        for (float SDL_FPoint::*axis : {&SDL_FPoint::x, &SDL_FPoint::y})
          pastPicture = pastPicture || std::all_of(v.begin() + long(t), v.begin() + long(t) + 3,
                                                   [&](const SDL_Vertex& x) { return x.tex_coord.*axis == 1.0f; });
      if (c.textured && pastPicture) continue;
      // One colour, mostly: white, a tint, a see-through tint; now and then a
      // shading across the triangle.
      const int paint = uniform(0, 3);
      const SDL_Color one = paint == 0 ? SDL_Color{255, 255, 255, 255}
                            : paint == 1 ? SDL_Color{Uint8(uniform(0, 255)), Uint8(uniform(0, 255)),
                                                     Uint8(uniform(0, 255)), 255}
                                         : SDL_Color{Uint8(uniform(0, 255)), Uint8(uniform(0, 255)),
                                                     Uint8(uniform(0, 255)), Uint8(uniform(0, 255))};
      for (SDL_Vertex& x : v)
        x.color = uniform(0, 9) == 0 ? SDL_Color{Uint8(uniform(0, 255)), 128, 64, Uint8(uniform(128, 255))} : one;
      const SDL_Rect clip = uniform(0, 3) == 0 ? SDL_Rect{0, 0, kSize, kSize}
                                               : SDL_Rect{uniform(0, 80), uniform(0, 80), uniform(1, 90), uniform(1, 90)};
      SDL_RenderSetClipRect(sdl.renderer, &clip);
      SDL_RenderSetClipRect(own.renderer, &clip);
      SDL_RenderGeometry(sdl.renderer, sdl.texture, v.data(), int(v.size()), nullptr, 0);
      SDL_RenderFlush(sdl.renderer);
      platform::DrawTriangles(own.renderer, own.surface, clip, own.texture, picture, c.blend == SDL_BLENDMODE_BLEND,
                              v.data(), int(v.size()));
      const int at = sdl.FirstDifference(own);
      ASSERT_EQ(at, -1) << "draw " << draw << ": pixel " << at % kSize << "," << at / kSize << " differs";
    }
  }
}

}  // namespace
