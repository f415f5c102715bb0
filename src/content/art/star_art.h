#pragma once
// The end-of-level dialog's stars: a gold five-pointed star, or its dim outline
// for a star not earned.
#include "engine/render/texture.h"

namespace eng {
class Engine;
}

namespace content::art {

// A square texture of sizePx pixels, cached in the engine's resources.
eng::TexturePtr StarTexture(eng::Engine& e, int sizePx, bool earned);

}  // namespace content::art
