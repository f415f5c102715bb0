/*
 * Ties two buttons of the board screen to what they open or undo, acting in DoneZoomOut, when the
 * press animation has finished, and not at the click itself.
 */
#include "screens/top_bar_buttons.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/renderers.h"
#include "game/game_event_manager.h"
#include "game/tripeaks_game.h"
#include "layout/util.h"
#include "screens/options_dialog_controller.h"

namespace screens {

void OptionsButton::Start() {
  ui::RubberButton::Start();
  // A dialog assigned beforehand is kept; otherwise the search includes inactive objects, as the
  // dialog may be hidden.
  if (!optionsDialog) optionsDialog = eng::Engine::Get().FindIncludingInactive("OptionsDialog");
}

void OptionsButton::DoneZoomOut() {
  ui::RubberButton::DoneZoomOut();
  eng::GameObject* dialog = optionsDialog.get();
  if (auto* options = dialog ? dialog->GetComponent<OptionsDialogController>() : nullptr) options->Show(true);
}

void UndoButton::Start() {
  ui::RubberButton::Start();
  if (eng::GameObject* g = eng::Engine::Get().FindIncludingInactive("tgame"))
    gameScript = g->GetComponent<game::TripeaksGame>();
  renderer_ = gameObject()->GetComponent<eng::Renderer>();
}

void UndoButton::Update() {
  ui::RubberButton::Update();
  // Until a touch is detected the renderer is left as it is; after that the button shows while
  // there are card movements to undo.
  if (!layout::Util::isTouchDetected) return;
  eng::Renderer* r = renderer_.get();
  const game::TripeaksGame* game = gameScript.get();
  if (!r || !game) return;
  const bool show = !game->cardMovementArray.empty();
  if (r->enabled() != show) r->SetEnabled(show);
}

void UndoButton::DoneZoomOut() {
  ui::RubberButton::DoneZoomOut();
  // Checked here because the game's state can change while the animation runs.
  if (game::GameEventManager::state != game::GameEventManager::GameStatePlaying) return;
  if (game::TripeaksGame* game = gameScript.get()) game->DoUndo();
}

}  // namespace screens
