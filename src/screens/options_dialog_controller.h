#pragma once
// The pause menu of the board screen. Opening it stops the game clock, which
// stands still for as long as it is shown. From it the player closes it, switches
// sound effects on or off, restarts the board or quits to the title screen.
#include "engine/core/object.h"
#include "screens/generic_dialog_controller.h"

namespace eng {
class GameObject;
}

namespace screens {

class OptionsDialogController : public screens::GenericDialogController {
 public:
  eng::Ref<eng::GameObject> mTurnOnSoundButton;
  eng::Ref<eng::GameObject> mTurnOffSoundButton;
  eng::Ref<eng::GameObject> mTurnOnMusicButton;
  eng::Ref<eng::GameObject> mTurnOffMusicButton;

  void Awake() override;
  void Start() override;
  void Update() override {}
  // Opens or closes at once (no animation); the position is left alone.
  void Show(bool shouldShow, bool shouldAdjustPosition) override;
  void Show(bool shouldShow) { Show(shouldShow, false); }
  void TurnOnSound(bool shouldTurnOn);
  void TurnOnMusic(bool shouldTurnOn);
  void TriggerUnpause();
  void HandleButtonPreClick(ui::GenericButton* button) override;
  void HandleButtonClick(ui::GenericButton* button) override;
};

}  // namespace screens
