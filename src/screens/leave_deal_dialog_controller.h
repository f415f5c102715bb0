#pragma once
// The question "Leave this deal?" before a deal with moves is thrown away
// (restart, quit, a new deal by key). It opens at once over the stopped board;
// its buttons, the confirm keys on the focused one, and the back keys (no)
// answer it.
#include <cstdint>
#include <functional>
#include <string>

#include "screens/generic_dialog_controller.h"
#include "engine/text/translation.h"

namespace screens {

class LeaveDealDialogController : public screens::GenericDialogController {
 public:
  static inline const std::string kQuestion = eng::TrMark("Leave this deal?");

  // The question to ask before the board's deal is left: none when the deal has
  // no moves (or the screen has no question dialog).
  static LeaveDealDialogController* QuestionBeforeLeaving();

  // Asks; runs `leave` on a yes and `stay` on a no.
  void Ask(std::function<void()> leave, std::function<void()> stay);
  void Answer(bool shouldLeave);
  // Opens or closes at once (the board stands still under it, so no pop-in).
  void Show(bool shouldShow, bool shouldAdjustPosition) override;
  // The confirm keys belong to its focus controller.
  void Update() override {}
  void HandleButtonClick(ui::GenericButton* button) override;

  // The frame it was last answered on, so that the key that answered it opens
  // nothing else on the same frame.
  int64_t answeredOnFrame = -1;

 private:
  std::function<void()> leave_;
  std::function<void()> stay_;
};

}  // namespace screens
