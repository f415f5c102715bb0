#pragma once
// Builds the scene objects of the interface from the shared art: buttons with the
// children the button classes look for, panels and labels. Sizes are in world
// units of the camera that shows them; pass that camera's pixels per unit so the
// art is drawn at the size it appears.
#include <string>

#include "content/art/ui_art.h"

namespace eng {
class Camera;
class Engine;
class GameObject;
class MeshRenderer;
class TextMesh;
}  // namespace eng

namespace content::art {

namespace ui_objects {

// The layer of interface objects: buttons and dialogs drawn by a screen's
// interface camera over the board (the board screen's top bar uses the same).
inline constexpr int kInterfaceLayer = 5;

struct ButtonLook {
  float width = 4;
  float height = 1.2f;
  float pixelsPerUnit = 100;
  int layer = 0;
  std::string label;
  content::art::ui_art::Icon icon = content::art::ui_art::Icon::None;
  // A switch: "On" and "Off" children show the icon plain and struck through.
  bool toggle = false;
};

// Display pixels per world unit of an orthographic camera.
float PixelsPerUnit(const eng::Camera& camera);

// A quad showing the texture, on that layer.
eng::MeshRenderer* AddQuad(eng::GameObject* o, float width, float height, const eng::TexturePtr& texture, int layer);

// An object with a box collider and a panel, and the children "DownState",
// "DisabledState" (hidden), "Highlighter" (the focus ring), "Text" (when there is
// a label), "Icon" or "On"/"Off". The caller adds the button component.
eng::GameObject* BuildButton(eng::Engine& e, eng::GameObject* parent, const std::string& name, const ButtonLook& look);

eng::GameObject* BuildPanel(eng::Engine& e, eng::GameObject* parent, const std::string& name, float width, float height,
                            float pixelsPerUnit, int layer,
                            content::art::ui_art::PanelLook look = content::art::ui_art::PanelLook::Dialog);

// A centred label about `height` units tall.
eng::TextMesh* BuildLabel(eng::Engine& e, eng::GameObject* parent, const std::string& name, const std::string& text,
                          float height, int layer);

}  // namespace ui_objects

}  // namespace content::art
