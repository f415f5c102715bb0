#pragma once

namespace eng {
class Engine;
}

namespace game {

// Registers the reset of every class of the game with class-level state, so each
// engine (the game's, every test's) starts from a fresh process's values.
void RegisterClassResets(eng::Engine& engine);

}  // namespace game
