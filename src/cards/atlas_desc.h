#pragma once
// Input of the packing step that turns separate images into one atlas texture.
// The running game only checks that it is filled in.
#include <optional>
#include <string>
#include <vector>

#include "cards/card_atlas.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/texture.h"

namespace cards {

class AtlasDesc : public eng::Component {
 public:
  struct Item {
    std::string AtlasShape;  // id the packed image receives
    eng::TexturePtr Image;
    float BorderPixels = 0;
  };

  eng::Ref<CardAtlas> Atlas;
  eng::TexturePtr Target;
  int Padding = 0;
  std::vector<Item> List;

  // The first problem found, or none.
  std::optional<std::string> Validate() const;
};

}  // namespace cards
