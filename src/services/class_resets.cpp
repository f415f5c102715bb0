/*
 * Registers GameServicesManager::ResetClassState with the given engine; the call itself resets
 * nothing.
 */
#include "services/class_resets.h"

#include "engine/core/engine.h"
#include "services/game_services_manager.h"

namespace services {

void RegisterClassResets(eng::Engine& engine) {
  engine.AddClassReset(&GameServicesManager::ResetClassState);
}

}  // namespace services
