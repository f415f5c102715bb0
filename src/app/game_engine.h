#pragma once
// The one place that assembles the game's engine: the executable, the tests, the
// tools and the benchmarks build theirs here.

namespace eng {
class Engine;
}

namespace app {

// Registers the class-level resets of every folder of the game, so each engine (the
// game's, every test's) starts from a fresh process's values.
void RegisterClassResets(eng::Engine& engine);

}  // namespace app
