/*
 * Adds button focus and three actions to the generic dialog: a new deal, a replay, or the title
 * screen. Presses of other buttons are ignored.
 */
#include "screens/lost_level_dialog_controller.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "screens/deal_actions.h"
#include "screens/loading_screen_controller.h"
#include "ui/button_controller.h"
#include "ui/generic_button.h"

namespace screens {

void LostLevelDialogController::Show(bool shouldShow, bool shouldAdjustPosition) {
  screens::GenericDialogController::Show(shouldShow, shouldAdjustPosition);
  if (ui::ButtonController* focus = buttonController.get()) focus->SetActiveButton(activeButton.get());
}

// Quit only requests an interstitial; the loading screen decides in its Start whether one is
// planned.
void LostLevelDialogController::HandleButtonClick(ui::GenericButton* button) {
  if (!button) return;
  const std::string& name = button->gameObject()->name();
  if (name == "RestartButton")
    deal_actions::NewDeal();
  else if (name == "ReplayButton")
    deal_actions::ReplayDeal();
  else if (name == "QuitButton")
    LoadingScreenController::GoThrough("TitleScene", true);
}

}  // namespace screens
