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
// Starts drawing the pictures of the screen the game opens with (empty: the one
// FirstScene gives) while the window opens; needs nothing registered yet.
void PrepareFirstScene(eng::Engine& engine, const std::string& scene);
// The screen the game opens with when none is asked for.
std::string FirstScene(const eng::Engine& engine);

}  // namespace content
