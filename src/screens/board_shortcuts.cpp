#include "screens/board_shortcuts.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "game/game_event_manager.h"
#include "game/tripeaks_card.h"
#include "game/tripeaks_extra.h"
#include "game/tripeaks_game.h"
#include "screens/deal_actions.h"
#include "screens/game_screen_controller.h"
#include "screens/leave_deal_dialog_controller.h"
#include "screens/top_bar_buttons.h"
#include "screens/generic_dialog_controller.h"

namespace screens {

void BoardShortcuts::Update() {
  using eng::Key;
  eng::Engine& e = eng::Engine::Get();
  const GameScreenController* screen = GameScreenController::instance.get();
  game::TripeaksGame* game = screen ? screen->gameScript.get() : nullptr;
  // Nothing under a dialog, nor while the pause key has stopped the clock.
  if (!game || game::GameEventManager::state != game::GameEventManager::GameStatePlaying ||
      screens::GenericDialogController::isDialogVisible || eng::Time::timeScale() == 0)
    return;
  const eng::Input& in = e.input();
  const bool ctrl = in.GetKey(Key::LeftControl) || in.GetKey(Key::RightControl);
  if (in.GetKeyDown(Key::H) || in.GetKeyDown(Key::JoystickButton3)) game->ShowHint();
  if (in.GetKeyDown(Key::Backspace) || (ctrl && in.GetKeyDown(Key::Z)) || in.GetKeyDown(Key::JoystickButton2))
    Undo(*game);
  if (in.GetKeyDown(Key::Space) || (!ctrl && in.GetKeyDown(Key::D))) Draw(*game);
  if (!ctrl && in.GetKeyDown(Key::N)) NewDeal();
}

void BoardShortcuts::Undo(game::TripeaksGame& game) {
  // The undo button's own way: its zoom, then the undo it makes.
  eng::GameObject* bar = eng::Engine::Get().Find("TopBar");
  eng::GameObject* button = bar ? bar->FindChild("UndoButton") : nullptr;
  if (UndoButton* undo = button ? button->GetComponent<UndoButton>() : nullptr) {
    undo->HandleKeyDownFromNonTouch();
    return;
  }
  eng::log::Warn("BoardShortcuts::Undo no undo button on the top bar: the move is taken back directly");
  game.DoUndo();
}

void BoardShortcuts::Draw(game::TripeaksGame& game) {
  const game::TripeaksExtra* stock = game.extraScript.get();
  game::TripeaksCard* top = stock ? stock->GetTopMostCard() : nullptr;
  if (!top) return;
  top->HandleClicked();
  // D also leans on the focus's horizontal axis: the focus stays on the stock.
  game.lastJoystickMoveTime = eng::Time::timeSinceLevelLoad();
}

void BoardShortcuts::NewDeal() {
  // As the pause menu's "NEW DEAL": the deal is given up, so a kept one does not
  // come back in its place.
  if (LeaveDealDialogController* question =
          LeaveDealDialogController::QuestionBeforeLeaving(LeaveDealDialogController::Leaving::GivingUpTheDeal))
    question->Ask(&deal_actions::NewDeal, nullptr);
  else
    deal_actions::NewDeal();
}

}  // namespace screens
