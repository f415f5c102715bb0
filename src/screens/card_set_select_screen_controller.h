#pragma once
// The card-set selection: one button per card set, and a switch between random
// deals and deals proved winnable. A chosen set goes on to the board the world
// selection remembered.
#include "engine/core/object.h"
#include "screens/screen_controller.h"

namespace eng {
class GameObject;
}

namespace screens {

class CardSetSelectScreenController : public ScreenController {
 public:
  eng::Ref<eng::GameObject> cantPlayLevelDialog;

  void Awake() override;
  void Start() override;
  void Update() override;
  void AdjustPositions() override;
  void HandleButtonClick(ui::GenericButton* button) override;
};

}  // namespace screens
