#pragma once
// The question "Leave this deal?" before a deal with moves would be lost: given
// up for a new deal or a replay, or left for another screen when it is not kept
// to be resumed. It opens at once over the stopped board; its buttons, the
// confirm keys on the focused one, and the back keys (no) answer it.
#include <cstdint>
#include <functional>
#include <string>

#include "screens/generic_dialog_controller.h"
#include "engine/text/translation.h"

namespace screens {

class LeaveDealDialogController : public screens::GenericDialogController {
 public:
  static inline const std::string kQuestion = eng::TrMark("Leave this deal?");

  // What becomes of the deal on the board.
  enum class Leaving {
    ForAnotherScreen,  // it is kept and comes back when its world opens again
    GivingUpTheDeal,   // a new deal or a replay takes its place
  };
  // The question to ask before the board's deal is left: none when the deal has
  // no moves, when it is kept for resuming and only the screen changes (or when
  // the screen has no question dialog).
  static LeaveDealDialogController* QuestionBeforeLeaving(Leaving leaving);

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
