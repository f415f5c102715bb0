/*
 * Gives the engine the reset functions of three progress classes to hold.
 */
#include "progress/class_resets.h"

#include "engine/core/engine.h"
#include "progress/daily_deal.h"
#include "progress/deal_store.h"
#include "progress/level_manager.h"

namespace progress {

void RegisterClassResets(eng::Engine& engine) {
  // Passes the function's address; nothing is reset here.
  engine.AddClassReset(&LevelManager::ResetClassState);
  engine.AddClassReset(&DealStore::ResetClassState);
  engine.AddClassReset(&DailyDeal::ResetClassState);
}

}  // namespace progress
