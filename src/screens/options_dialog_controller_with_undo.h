#pragma once
// The pause menu with two more buttons: take back the last move, and change the
// table's background (the menu stays open for that).
#include "engine/core/object.h"
#include "screens/options_dialog_controller.h"

namespace game {
class TripeaksGame;
}

namespace screens {

class OptionsDialogControllerWithUndo : public OptionsDialogController {
 public:
  eng::Ref<game::TripeaksGame> mGame;
  eng::Ref<ui::GenericButton> mUndoButton;

  void Awake() override;
  void Show(bool shouldShow, bool shouldAdjustPosition) override;
  using OptionsDialogController::Show;
  void HandleButtonClick(ui::GenericButton* button) override;
};

}  // namespace screens
