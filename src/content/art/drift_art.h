#pragma once
// The drifting background layers: soft shafts of lamp light, a band of thin
// clouds and falling leaves, all on a clear ground in the interface's colours.
// A strip tile joins its own mirror image seamlessly, so the layers repeat it
// mirrored. Strip tiles are drawn in columns with clear lanes between them and at
// their sides: a layer is drawn as one quad a column, and the seams between
// translucent quads then fall where there is nothing to see. Textures are cached in the engine's resources by picture and size;
// sizes come in steps, so resizing the window draws them again only now and then.
#include "engine/render/texture.h"

namespace eng {
class Engine;
}

namespace content::art {

// Width of the light tile as a multiple of its height.
constexpr float kDriftLightAspect = 1.6f;
constexpr int kDriftLightColumns = 3;
eng::TexturePtr DriftLightTexture(eng::Engine& e, int heightPx);

// Width of the cloud band tile as a multiple of its height.
constexpr float kCloudBandAspect = 2.5f;
constexpr int kCloudBandColumns = 4;
eng::TexturePtr CloudBandTexture(eng::Engine& e, int heightPx);

// One of kLeafVariants leaves, square, the stem at the lower left.
constexpr int kLeafVariants = 3;
eng::TexturePtr LeafTexture(eng::Engine& e, int sizePx, int variant);

// The pixel size a layer texture is drawn at for a wanted size: steps of 64,
// within 64 and `maxPx`.
int DriftTextureStep(float wantedPx, int maxPx);

}  // namespace content::art
