/*
 * Decides whether leaving the board needs a question, and asks it. A caller first gets the dialog
 * from QuestionBeforeLeaving, where null means leave at once. Otherwise Ask stores two callbacks
 * and opens the dialog, and a button press reaches Answer, which closes it and runs one of them.
 */
#include "screens/leave_deal_dialog_controller.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/game_event_manager.h"
#include "game/tripeaks_game.h"
#include "ui/button_controller.h"
#include "ui/generic_button.h"

namespace screens {

LeaveDealDialogController* LeaveDealDialogController::QuestionBeforeLeaving(Leaving leaving) {
  eng::Engine& e = eng::Engine::Get();
  const game::TripeaksGame* board = e.FindObjectOfType<game::TripeaksGame>(true);
  if (!board || !board->HasMoves()) return nullptr;
  // Nothing is lost: the deal comes back when its world is opened again.
  if (leaving == Leaving::ForAnotherScreen && board->IsDealKept()) return nullptr;
  auto* question = e.FindObjectOfType<LeaveDealDialogController>(true);
  if (!question) eng::log::Warn("LeaveDealDialogController no question dialog on this screen: the deal is left unasked");
  return question;
}

void LeaveDealDialogController::Ask(std::function<void()> leave, std::function<void()> stay) {
  leave_ = std::move(leave);
  stay_ = std::move(stay);
  Show(true, false);
}

void LeaveDealDialogController::Answer(bool shouldLeave) {
  if (!isVisible) return;
  answeredOnFrame = eng::Time::frameCount();
  // Taken before hiding: the answer may ask again.
  std::function<void()> then = shouldLeave ? std::move(leave_) : std::move(stay_);
  // A moved-from std::function has no specified value, so both are emptied by hand. This comes
  // before the callback runs, as that may store new ones through Ask.
  leave_ = nullptr;
  stay_ = nullptr;
  Show(false, false);
  // Runs last, because Show(false) unpauses the game and clears dialogIsVisible: the pause menu's
  // `stay` callback reopens that menu, and hiding afterwards would undo its pause.
  if (then) then();
}

void LeaveDealDialogController::Show(bool shouldShow, bool /*shouldAdjustPosition*/) {
  // Both the flag and the object's active state must match to skip the work: an object still
  // active while isVisible is false goes through Show(false) in full.
  if (shouldShow == isVisible && gameObject()->activeSelf() == shouldShow) return;
  if (shouldShow) {
    game::GameEventManager::TriggerGamePause();
  } else {
    game::GameEventManager::timeSinceLastClick = eng::Time::time();
    game::GameEventManager::TriggerGameUnpause();
  }
  ShowWithoutAnimation(shouldShow, nullptr);
  game::GameEventManager::dialogIsVisible = shouldShow;
  if (ui::ButtonController* focus = buttonController.get()) {
    focus->UnhighlightAll();
    if (shouldShow) focus->SetActiveButton(activeButton.get());
  }
}

void LeaveDealDialogController::HandleButtonClick(ui::GenericButton* button) {
  if (!button) return;
  const std::string& name = button->gameObject()->name();
  if (name == "LeaveButton")
    Answer(true);
  else if (name == "StayButton")
    Answer(false);
}

}  // namespace screens
