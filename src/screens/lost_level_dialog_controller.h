#pragma once
// The dialog of a lost deal: restart the board or quit to the title screen.
#include "ui/generic_dialog_controller.h"

namespace screens {

class LostLevelDialogController : public ui::GenericDialogController {
 public:
  void Show(bool shouldShow, bool shouldAdjustPosition) override;
  void HandleButtonClick(ui::GenericButton* button) override;
};

}  // namespace screens
