#pragma once
// The pause menu of the board screen. Opening it stops the game clock, which
// stands still for as long as it is shown. From it the player closes it, switches
// sound effects on or off, chooses the cards' pace, deals anew or again (asking
// first when the deal has moves) or quits to the title screen (asking only when
// the deal would be lost: one kept for resuming is not).
#include <functional>
#include "engine/core/object.h"
#include "screens/generic_dialog_controller.h"
#include "screens/leave_deal_dialog_controller.h"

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
  // The card speed switch: one of the two is shown, the one that says the pace now.
  eng::Ref<eng::GameObject> mFastCardsButton;
  eng::Ref<eng::GameObject> mNormalCardsButton;

  void Awake() override;
  void Start() override;
  void Update() override {}
  // Opens or closes at once (no animation); the position is left alone.
  void Show(bool shouldShow, bool shouldAdjustPosition) override;
  void Show(bool shouldShow) { Show(shouldShow, false); }
  void TurnOnSound(bool shouldTurnOn);
  void TurnOnMusic(bool shouldTurnOn);
  // Shows the switch for that pace.
  void ShowCardSpeed(bool fast);
  void TriggerUnpause();
  void HandleButtonPreClick(ui::GenericButton* button) override;
  void HandleButtonClick(ui::GenericButton* button) override;

 private:
  // Quit: the board is left for that screen, after the question when the deal
  // would be lost.
  void LeaveTo(const std::string& sceneName);
  // The board is left by `go` (a new deal, a replay, another screen), after the
  // question when the deal would be lost.
  void LeaveWith(std::function<void()> go, LeaveDealDialogController::Leaving leaving);
  void SwitchCardSpeed(bool fast);
};

}  // namespace screens
