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
  // The focus ring to the texture's shape, and how far it reaches outside the
  // button, as a share of the button's height; none: the GUI's square ring.
  eng::TexturePtr focusTexture;
  float focusOutset = 0;
  // GUI pixels from the top-left corner.
  eng::Rect position;

  void OnGUI() override;
  std::string DumpState() const override;
};

}  // namespace ui
