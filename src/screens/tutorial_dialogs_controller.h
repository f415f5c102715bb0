#pragma once
// Help pages shown over the board, one named page at a time, with the game clock
// stopped. A click anywhere on it after the first second, or a second click,
// closes it; so do its close button and Escape.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "screens/generic_dialog_controller.h"

namespace eng {
class GameObject;
}

namespace screens {

class TutorialDialogsController : public screens::GenericDialogController {
 public:
  static constexpr float kMinShownSeconds = 1;

  std::vector<eng::Ref<eng::GameObject>> pages;
  float timeWhenShown = 0;  // real time of the last show or hide
  int mouseClickCount = 0;

  void Start() override;
  void Update() override;
  void Show(bool shouldShow, bool shouldAdjustPosition) override { Show(shouldShow, shouldAdjustPosition, ""); }
  void Show(bool shouldShow, bool shouldAdjustPosition, const std::string& pageName);
  void Hide() override;
  void OnPointerUp() override;
  void OnTriggerEnter();
  void HandleButtonPreClick(ui::GenericButton* button) override;
  void HandleButtonClick(ui::GenericButton* button) override;

  // The frame it was last hidden on, so that the key that closed it opens
  // nothing else on the same frame.
  int64_t hiddenOnFrame = -1;
};

}  // namespace screens
