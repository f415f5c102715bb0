/*
 * Tells the board what becomes of its deal, then reloads the active scene through the loading
 * screen. The board is told first, while it still exists.
 */
#include "screens/deal_actions.h"

#include "engine/core/engine.h"
#include "game/tripeaks_game.h"
#include "screens/loading_screen_controller.h"

namespace screens::deal_actions {

namespace {

// Null without a board; the scene is then just reloaded.
game::TripeaksGame* Board() { return eng::Engine::Get().FindObjectOfType<game::TripeaksGame>(); }

void DealAgain() { LoadingScreenController::GoThrough(eng::Engine::Get().activeSceneName(), true); }

}  // namespace

void NewDeal() {
  if (game::TripeaksGame* board = Board()) board->AbandonDeal();
  DealAgain();
}

void ReplayDeal() {
  if (game::TripeaksGame* board = Board()) board->RequestReplay();
  DealAgain();
}

}  // namespace screens::deal_actions
