/*
 * Submits the button to the immediate-mode GUI on each OnGUI pass, copying the texture or label
 * into the draw content first, so a change to those fields shows on the next pass.
 */
#include "ui/ggui_button.h"

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"

namespace ui {

void GGUIButton::OnGUI() {
  eng::ImmediateGui& gui = eng::Engine::Get().gui();
  gui.SetNextControlName("GGUIButton");
  content.image = texture;
  // A set texture empties the label, so the two are not drawn together.
  content.text = texture ? std::string() : buttonText;
  gui.SetNextFocusRing(focusTexture, focusOutset * position.height);
  if (gui.Button(position, content, texture != nullptr) && !OnPressDelegate.Empty()) OnPressDelegate.Invoke();
}

std::string GGUIButton::DumpState() const {
  nlohmann::json j;
  j["buttonText"] = buttonText;
  j["position"] = {position.x, position.y, position.width, position.height};
  j["focused"] = eng::Engine::Get().gui().GetNameOfFocusedControl() == "GGUIButton";
  return j.dump();
}

}  // namespace ui
