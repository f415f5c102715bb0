#pragma once
// Triangles written straight into the pixels SDL's software renderer draws on,
// exactly as it would draw them (the same pixels, bit for bit: the same whole-pixel
// corners, the same nearest texels, the same blending arithmetic), only without
// its per-pixel divisions, format lookups and tests of every pixel of a triangle's
// box. A turning card, a card lying slanted on the waste and the rims of both are
// drawn this way each frame in a window without a graphics device.
#include <SDL.h>

#include <cstdint>

namespace platform {

// A picture's texels, 4 bytes each in the order R, G, B, A
// (SDL_PIXELFORMAT_ABGR8888), rows packed: what SDL's copy of it holds.
struct Texels {
  const uint8_t* rgba = nullptr;
  int w = 0, h = 0;
};

// Whether DrawTriangles can write into that surface: 4 bytes a pixel, 8 bits a
// channel, not locked away (RLE).
bool CanDrawTrianglesInto(const SDL_Surface* surface);

// Draws `count` vertices (whole triangles) as SDL_RenderGeometry(renderer,
// texture, v, count) would draw them on SDL's software renderer drawing into
// `surface` with `clip` as its clip rectangle (within the surface): `texels` are
// the texture's pixels and `blend` its blend mode (SDL_BLENDMODE_BLEND or NONE);
// without a texture, `blend` is the renderer's draw blend mode. What SDL draws
// another way (two triangles it takes for a rectangle, shaded triangles,
// see-through fills) goes to SDL in turn, so the order of drawing holds.
void DrawTriangles(SDL_Renderer* renderer, SDL_Surface* surface, const SDL_Rect& clip, SDL_Texture* texture,
                   const Texels& texels, bool blend, const SDL_Vertex* v, int count);

}  // namespace platform
