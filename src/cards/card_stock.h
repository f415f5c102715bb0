#pragma once
// The physical blank shared by a deck: size, border (which also rounds the
// corners), the paper and back shapes, and the material cards draw with.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/material.h"

namespace cards {

class CardStock : public eng::Component {
 public:
  static constexpr float MinSize = 0.01f;

  int Smooth = 2;  // points on each rounded-corner arc; 0 = square front corners
  std::string Back;
  std::string Paper;
  eng::Vec2 Size;        // width and height in world units
  float CornerSize = 0;  // nominal; only checked against the size
  eng::Vec2 Border;      // edge to inner face area, and the corner radii
  eng::MaterialPtr DefaultMaterial;  // copied for every texture a card uses
  bool TwoSided = true;

  // Brings the values into range in place; missing paper or back ids are logged.
  void Validate();
};

}  // namespace cards
