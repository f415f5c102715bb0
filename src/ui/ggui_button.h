#pragma once
// A button drawn by the engine's immediate-mode GUI rather than a scene object:
// the game screen's unpause button. Pressing it raises OnPressDelegate.
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/render/texture.h"
#include "engine/ui/immediate_gui.h"

namespace ui {

class GGUIButton : public eng::Component {
 public:
  eng::Event<> OnPressDelegate;
  eng::GuiContent content;
  // Shown without the GUI's box when set; else buttonText in the box.
  eng::TexturePtr texture;
  std::string buttonText = "ButtonText";
  // GUI pixels from the top-left corner.
  eng::Rect position;

  void OnGUI() override;
  std::string DumpState() const override;
};

}  // namespace ui
