#pragma once
#include <string>

namespace eng {
class Engine;
}

namespace content {

// Registers every screen, template and generated resource of the game.
void RegisterContent(eng::Engine& engine);
// The screen the game opens with when none is asked for.
std::string FirstScene(const eng::Engine& engine);

}  // namespace content
