#include "layout/destroy_on_start.h"

#include "engine/core/engine.h"

void DestroyOnStart::Awake() { eng::Engine::Get().Destroy(gameObject()); }
