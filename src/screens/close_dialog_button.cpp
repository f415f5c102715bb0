/*
 * Closes the linked dialog: its controller, if any, hides it without animation, then the object
 * itself is switched off.
 */
#include "screens/close_dialog_button.h"

#include "engine/core/game_object.h"
#include "screens/generic_dialog_controller.h"

namespace screens {

void CloseDialogButton::CloseDialog() {
  PlaySharedClickSound();
  eng::GameObject* d = dialog.get();
  if (!d) return;
  if (auto* controller = d->GetComponent<GenericDialogController>()) controller->ShowWithoutAnimation(false, nullptr);
  d->SetActive(false);
}

}  // namespace screens
