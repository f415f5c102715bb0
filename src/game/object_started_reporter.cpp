/*
 * Start passes the component's own object to the ObjectStarted handlers.
 */
#include "game/object_started_reporter.h"

#include "game/game_event_manager.h"

namespace game {

void ObjectStartedReporter::Start() { GameEventManager::TriggerObjectStartedEvent(gameObject()); }

}  // namespace game
