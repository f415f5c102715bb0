/*
 * Lets the engine clear the material that cards share between builds.
 */
#include "cards/class_resets.h"

#include "cards/card.h"
#include "engine/core/engine.h"

namespace cards {

void RegisterClassResets(eng::Engine& engine) {
  engine.AddClassReset(&Card::ResetClassState);
}

}  // namespace cards
