/*
 * Awake passes the whole owning object to the engine's Destroy.
 */
#include "layout/destroy_on_start.h"

#include "engine/core/engine.h"

namespace layout {

void DestroyOnStart::Awake() { eng::Engine::Get().Destroy(gameObject()); }

}  // namespace layout
