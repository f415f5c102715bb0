#pragma once
// The level list: the first worlds' boards as a list between its top and bottom
// bars; a world's button goes on to the card-set choice for its board, as the
// world selection does, and Back returns to the screen the player came from.
#include <string>

#include "engine/core/object.h"
#include "screens/screen_controller.h"

namespace eng {
class GameObject;
}

namespace screens {

class LevelSelectScreenController : public ScreenController {
 public:
  // Buttons named this followed by a world number open that world's board.
  static constexpr const char* kWorldButtonPrefix = "World";
  // Where Back and Escape lead: the screen that opened the list.
  static inline std::string returnSceneName = "TitleScene";

  eng::Ref<eng::GameObject> cantPlayLevelDialog;

  void Start() override;
  void Update() override;
  void AdjustPositions() override;
  void HandleButtonClick(ui::GenericButton* button) override;
};

}  // namespace screens
