#pragma once
// What the menu screens are built from: a camera that keeps a 16 x 9 stage in view
// on any window shape, the felt backdrop, textured quads, texts and the progress bar.
#include <string>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace eng {
class Engine;
class GameObject;
class MeshRenderer;
class Slider;
class TextMesh;
class UIImage;
}  // namespace eng

namespace menu {

// The stage every menu lays itself out on, in world units, centred on the origin.
constexpr float kStageWidth = 16, kStageHeight = 9;

// "Main Camera", framed on the stage (wide windows show more at the sides, tall
// ones more above and below).
eng::GameObject* AddCamera(eng::Engine& engine);
// Texture pixels per world unit on the current display.
float PixelsPerUnit(eng::Engine& engine);
// The felt behind everything, large enough for any window shape.
eng::GameObject* AddBackdrop(eng::Engine& engine);
eng::MeshRenderer* AddQuad(eng::GameObject* o, float width, float height, const eng::TexturePtr& texture);
eng::TextMesh* AddText(eng::GameObject* o, const std::string& text, float height,
                       eng::Color color = eng::Color::White(), bool bold = true);
// A bar across the lower part of the screen, range 0 to 100, on its own canvas.
// `fillImage` receives the fill, when asked for.
eng::Slider* AddProgressBar(eng::Engine& engine, float heightFraction, eng::UIImage** fillImage = nullptr);

}  // namespace menu
