#pragma once
// The dialog of a lost deal: restart the board or quit to the title screen.
#include "screens/generic_dialog_controller.h"

namespace screens {

class LostLevelDialogController : public screens::GenericDialogController {
 public:
  void Show(bool shouldShow, bool shouldAdjustPosition) override;
  void HandleButtonClick(ui::GenericButton* button) override;
};

}  // namespace screens
