#include "screens/top_bar_buttons.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/renderers.h"
#include "game/game_event_manager.h"
#include "game/tripeaks_game.h"
#include "layout/util.h"
#include "screens/options_dialog_controller.h"

void OptionsButton::Start() {
  RubberButton::Start();
  if (!optionsDialog) optionsDialog = eng::Engine::Get().FindIncludingInactive("OptionsDialog");
}

void OptionsButton::DoneZoomOut() {
  RubberButton::DoneZoomOut();
  eng::GameObject* dialog = optionsDialog.get();
  if (auto* options = dialog ? dialog->GetComponent<OptionsDialogController>() : nullptr) options->Show(true);
}

void UndoButton::Start() {
  RubberButton::Start();
  if (eng::GameObject* g = eng::Engine::Get().FindIncludingInactive("tgame")) gameScript = g->GetComponent<TripeaksGame>();
  renderer_ = gameObject()->GetComponent<eng::Renderer>();
}

void UndoButton::Update() {
  RubberButton::Update();
  if (!Util::isTouchDetected) return;
  eng::Renderer* r = renderer_.get();
  const TripeaksGame* game = gameScript.get();
  if (!r || !game) return;
  const bool show = !game->cardMovementArray.empty();
  if (r->enabled() != show) r->SetEnabled(show);
}

void UndoButton::DoneZoomOut() {
  RubberButton::DoneZoomOut();
  if (GameEventManager::state != GameEventManager::GameStatePlaying) return;
  if (TripeaksGame* game = gameScript.get()) game->DoUndo();
}
