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
  // What each kind of deal means, under the switch ("ToggleHint").
  static constexpr const char* kWinnableDealsHint = "Winnable: every deal can be won, if you find the way";
  static constexpr const char* kRandomDealsHint = "Random: cards as shuffled, so some deals cannot be won";

  eng::Ref<eng::GameObject> cantPlayLevelDialog;

  void Awake() override;
  void Start() override;
  void Update() override;
  void AdjustPositions() override;
  void HandleButtonClick(ui::GenericButton* button) override;

 private:
  void ShowDealHint(bool random);
};

}  // namespace screens
