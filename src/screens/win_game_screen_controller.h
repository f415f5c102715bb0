#pragma once
// The screen for a player who has won the whole game: a bottom bar with a back
// button to the title screen.
#include "screens/screen_controller.h"

namespace screens {

class WinGameScreenController : public ScreenController {
 public:
  WinGameScreenController();
  void Start() override;
  void Update() override;
  void HandleButtonClick(ui::GenericButton* button) override;

 private:
  void PlaceBottomBar();
};

}  // namespace screens
