#pragma once
// The level list of a world: a list screen between its top and bottom bars with a
// back button to the world selection.
#include "engine/core/object.h"
#include "screens/screen_controller.h"

namespace eng {
class GameObject;
}

namespace screens {

class LevelSelectScreenController : public ScreenController {
 public:
  eng::Ref<eng::GameObject> cantPlayLevelDialog;

  void Start() override;
  void Update() override;
  void AdjustPositions() override;
  void HandleButtonClick(ui::GenericButton* button) override;
};

}  // namespace screens
