/*
 * Hands the engine the static reset functions to call; another class with static state needs its
 * own line here.
 */
#include "game/class_resets.h"

#include "engine/core/engine.h"
#include "game/card_pace.h"
#include "game/game_event_manager.h"

namespace game {

void RegisterClassResets(eng::Engine& engine) {
  engine.AddClassReset(&GameEventManager::ResetClassState);
  engine.AddClassReset(&CardPace::ResetClassState);
}

}  // namespace game
