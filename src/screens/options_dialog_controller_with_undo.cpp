/*
 * Adds undo and a background change to the pause menu's own buttons. Awake looks up the board and
 * the undo button unless they are already set, and each opening decides whether undo can be
 * pressed.
 */
#include "screens/options_dialog_controller_with_undo.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/tripeaks_game.h"
#include "ui/generic_button.h"

namespace screens {

void OptionsDialogControllerWithUndo::Awake() {
  if (!mGame)
    if (eng::GameObject* g = eng::Engine::Get().FindIncludingInactive("tgame"))
      mGame = g->GetComponent<game::TripeaksGame>();
  if (!mUndoButton)
    if (eng::GameObject* b = gameObject()->FindChild("UndoButton")) mUndoButton = b->GetComponent<ui::GenericButton>();
  OptionsDialogController::Awake();
}

void OptionsDialogControllerWithUndo::Show(bool shouldShow, bool shouldAdjustPosition) {
  // This also runs when a no to the leave question brings the menu back, since Show(bool) calls
  // this override. Without a board, undo is disabled.
  if (shouldShow)
    if (ui::GenericButton* undo = mUndoButton.get()) undo->Enable(mGame && mGame->CanUndo());
  OptionsDialogController::Show(shouldShow, shouldAdjustPosition);
}

void OptionsDialogControllerWithUndo::HandleButtonClick(ui::GenericButton* button) {
  OptionsDialogController::HandleButtonClick(button);
  if (!button) return;
  const std::string& name = button->gameObject()->name();
  if (name == "UndoButton") {
    button->Unhighlight();
    // The menu closes first, so the game is unpaused by the time the move is taken back.
    Show(false);
    if (game::TripeaksGame* game = mGame.get()) game->DoUndo();
  } else if (name == "BackgroundButton") {
    if (game::TripeaksGame* game = mGame.get()) game->CycleBackground();
  }
}

}  // namespace screens
