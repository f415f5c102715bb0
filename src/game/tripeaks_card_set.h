#pragma once
// A loadable card set: the faces (one per card value 0 to 52), the back, the
// table background that goes with it and the card frames.
#include <vector>

#include "engine/core/component.h"
#include "engine/render/texture.h"

namespace game {

class TripeaksCardSet : public eng::Component {
 public:
  std::vector<eng::TexturePtr> cardTextures;
  eng::TexturePtr backTexture;
  eng::TexturePtr deskBackgroundTexture;
  std::vector<eng::TexturePtr> cardFrames;
};

}  // namespace game
