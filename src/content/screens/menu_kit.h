#pragma once
// What the menu screens are built from: a camera that keeps a 16 x 9 stage in view
// on any window shape, the felt backdrop, textured quads, texts and the progress bar.
#include <string>

#include "content/art/ui_art.h"
#include "engine/core/math.h"
#include "engine/core/game_object.h"
#include "engine/render/texture.h"

namespace eng {
class Engine;
class GameObject;
class MeshRenderer;
class Slider;
class TextMesh;
class UIImage;
}  // namespace eng

namespace ui {
class GenericButton;
}

namespace content::screens {

// The stage every menu lays itself out on, in world units, centred on the origin:
// 16 x 9 on a display wider than it is tall, 9.4 x 16 on a taller one. The camera
// keeps the whole stage in view (wider windows show more at the sides, taller
// ones more above and below).
struct Stage {
  float width = 16, height = 9;
  bool portrait = false;
  // From one page of a paging plane to the next: a stage width, or more where the
  // window shows more than the stage, so no neighbouring page peeks in.
  float pageStep = 16;
  float left() const { return -width / 2; }
  float right() const { return width / 2; }
  float top() const { return height / 2; }
  float bottom() const { return -height / 2; }
  // The back button's row at the top, and the heading: beside it on a wide stage,
  // under it on a narrow one.
  float backY() const { return top() - 0.65f; }
  float headingY() const { return portrait ? top() - 1.75f : backY(); }
  // One of two values, by the stage's shape.
  float pick(float landscape, float tall) const { return portrait ? tall : landscape; }
};
Stage StageFor(eng::Engine& engine);

// "Main Camera", framed on the stage.
eng::GameObject* AddCamera(eng::Engine& engine);
// Texture pixels per world unit on the current display.
float PixelsPerUnit(eng::Engine& engine);
// The felt behind everything, large enough for any window shape: a square
// texture of BackdropPixels a side, taken from what was drawn ahead under
// BackdropKey when there is one.
eng::GameObject* AddBackdrop(eng::Engine& engine);
int BackdropPixels(eng::Engine& engine);
std::string BackdropKey(int px);
eng::MeshRenderer* AddQuad(eng::GameObject* o, float width, float height, const eng::TexturePtr& texture);
eng::TextMesh* AddText(eng::GameObject* o, const std::string& text, float height,
                       eng::Color color = eng::Color::White(), bool bold = true);
// A bar across the lower part of the screen, range 0 to 100, on its own canvas.
// `fillImage` receives the fill, when asked for.
eng::Slider* AddProgressBar(eng::Engine& engine, float heightFraction, eng::UIImage** fillImage = nullptr);

// A button with the shared interface art and the children the button classes look
// for; T is the button class (RubberButton unless said).
eng::GameObject* BuildButtonObject(eng::Engine& engine, eng::GameObject* parent, const std::string& name,
                                   const std::string& label, float width, float height,
                                   content::art::ui_art::Icon icon = content::art::ui_art::Icon::None,
                                   bool toggle = false);
template <typename T>
T* AddButton(eng::Engine& engine, eng::GameObject* parent, const std::string& name, const std::string& label,
             eng::Vec2 position, float width, float height,
             content::art::ui_art::Icon icon = content::art::ui_art::Icon::None, bool toggle = false) {
  eng::GameObject* o = BuildButtonObject(engine, parent, name, label, width, height, icon, toggle);
  auto* b = o->AddComponent<T>();
  o->transform().SetLocalPosition({position.x, position.y, 0});
  return b;
}
// Focus neighbours, one direction each way: `Below(a, b)` puts b under a.
void Below(ui::GenericButton* above, ui::GenericButton* below);
void RightOf(ui::GenericButton* left, ui::GenericButton* right);
// The pillar box that knows the stage's shape (the title keeps its corner icons
// inside it); its side panel is empty. Returns the panel.
eng::GameObject* AddPillarBox(eng::Engine& engine);
// Shrinks the object to the window's width when it is narrower than `width`.
void FitToWidth(eng::Engine& engine, eng::GameObject* o, float width);
// A dark panel (drawn in pieces, so large ones stay whole on every renderer).
eng::GameObject* AddPanel(eng::Engine& engine, eng::GameObject* parent, const std::string& name, eng::Vec3 position,
                          float width, float height);

}  // namespace content::screens
