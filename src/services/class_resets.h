#pragma once

namespace eng {
class Engine;
}

namespace services {

// Registers the reset of every class of this folder with class-level state, so each
// engine starts from a fresh process's values (the app calls every folder's, in
// app/game_engine.cpp).
void RegisterClassResets(eng::Engine& engine);

}  // namespace services
