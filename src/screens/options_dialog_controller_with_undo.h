#pragma once
// The pause menu with two more buttons: take back the last move, and change the
// table's background (the menu stays open for that).
#include "engine/core/object.h"
#include "screens/options_dialog_controller.h"

class TripeaksGame;

class OptionsDialogControllerWithUndo : public OptionsDialogController {
 public:
  eng::Ref<TripeaksGame> mGame;
  eng::Ref<GenericButton> mUndoButton;

  void Awake() override;
  void Show(bool shouldShow, bool shouldAdjustPosition) override;
  using OptionsDialogController::Show;
  void HandleButtonClick(GenericButton* button) override;
};
