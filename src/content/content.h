#pragma once
#include <string>

namespace eng {
class Engine;
}

namespace content {

struct ContentOptions {
  // Test runs only: "succeed" or "fail" gives the game-service manager a scripted
  // connection that answers every sign-in so; empty, the neutral one.
  std::string gameServiceTestAnswer;
};

// Registers every screen, template and generated resource of the game.
void RegisterContent(eng::Engine& engine, const ContentOptions& options = {});
// The screen the game opens with when none is asked for.
std::string FirstScene(const eng::Engine& engine);

}  // namespace content
