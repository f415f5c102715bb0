#include "content/art/card_edge_art.h"

#include <algorithm>
#include <cmath>

namespace content::art {
namespace {

// Signed distance from a rounded rectangle centred on the origin (negative inside).
float RoundedRectDistance(float x, float y, float halfW, float halfH, float r) {
  const float qx = std::fabs(x) - (halfW - r), qy = std::fabs(y) - (halfH - r);
  const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

float Smoothstep(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

uint8_t Byte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

constexpr float kLineGrey = 0.34f;
constexpr float kLineAlpha = 0.9f;
constexpr float kShadowAlpha = 0.38f;
const eng::Vec2 kShadowOffset{0.05f, -0.08f};
constexpr float kShadowBlur = 0.13f;

}  // namespace

eng::TexturePtr DrawCardEdge(eng::Vec2 size, float radius, int ppu) {
  const int w = int(std::lround((size.x + 2 * kCardEdgeMargin) * float(ppu)));
  const int h = int(std::lround((size.y + 2 * kCardEdgeMargin) * float(ppu)));
  auto tex = std::make_shared<eng::Texture>("CardEdge", w, h);
  auto& px = tex->pixels();
  const float hw = size.x / 2, hh = size.y / 2;
  // The line straddles the card's outline, wide enough to cover the stepped
  // pixels along the paper's edge, at least a pixel and a half on screen.
  const float line = std::max(1.8f, 0.024f * float(ppu));
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col) {
      // Texture rows run from the top; y up from the card's centre.
      const float x = (float(col) + 0.5f) * float(size.x + 2 * kCardEdgeMargin) / float(w) - hw - kCardEdgeMargin;
      const float y = hh + kCardEdgeMargin - (float(row) + 0.5f) * float(size.y + 2 * kCardEdgeMargin) / float(h);
      const float d = RoundedRectDistance(x, y, hw, hh, radius) * float(ppu);  // in pixels
      const float lineA = kLineAlpha * std::clamp(line / 2 + 0.5f - std::fabs(d), 0.0f, 1.0f);
      const float ds = RoundedRectDistance(x - kShadowOffset.x, y - kShadowOffset.y, hw, hh, radius);
      const float outside = std::clamp(d + 0.5f, 0.0f, 1.0f);
      const float shadowA = kShadowAlpha * (1 - Smoothstep(-kShadowBlur, kShadowBlur, ds)) * outside;
      // The line over the shadow; where both are clear the line's grey stays, so
      // filtering at the soft edges never darkens towards black.
      const float a = lineA + shadowA * (1 - lineA);
      const float grey = a > 0 ? kLineGrey * lineA / a : kLineGrey;
      uint8_t* o = &px[(size_t(row) * size_t(w) + size_t(col)) * 4];
      o[0] = o[1] = o[2] = Byte(grey);
      o[3] = Byte(a);
    }
  tex->MarkChanged();
  return tex;
}

}  // namespace content::art
