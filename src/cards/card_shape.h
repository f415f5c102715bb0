#pragma once
// A named rectangle on a texture: one printed element of a card (paper, back,
// rank text, suit symbol, court picture).
#include <string>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace cards {

struct CardShape {
  std::string Id;
  eng::TexturePtr Image;
  eng::Vec2 Min{0, 0};  // lower left, texture coordinates (v = 0 at the bottom)
  eng::Vec2 Max{1, 1};  // upper right

  // The corners in the order every card quad lists its vertices.
  eng::Vec2 UV0() const { return {Min.x, Max.y}; }  // top left
  eng::Vec2 UV1() const { return {Max.x, Max.y}; }  // top right
  eng::Vec2 UV2() const { return {Max.x, Min.y}; }  // bottom right
  eng::Vec2 UV3() const { return {Min.x, Min.y}; }  // bottom left
};

}  // namespace cards
