#pragma once
// The one place that assembles the game's engine: the executable, the tests, the
// tools and the benchmarks build theirs here.
#include <functional>
#include <memory>

#include "content/content.h"
#include "engine/core/engine.h"

namespace eng {
class TextService;
}

namespace app {

struct GameEngineOptions {
  GameEngineOptions() = default;
  explicit GameEngineOptions(eng::EngineOptions e, bool content = true)
      : engine(std::move(e)), withContent(content) {}

  eng::EngineOptions engine;
  // The service that draws the game's labels (the desktop's); none: the engine's.
  std::shared_ptr<eng::TextService> text;
  // Runs once the resets are registered, before the content: the executable opens
  // its window here, so the content is made for the real drawable size. False
  // stops the assembly (MakeGameEngine returns null).
  std::function<bool(eng::Engine&)> beforeContent;
  // The game's screens, templates, art and sound; tests that build their own
  // scenes leave them out.
  bool withContent = true;
  content::ContentOptions content;
};

// An engine with every folder's class resets and, unless left out, the game's
// content.
std::unique_ptr<eng::Engine> MakeGameEngine(GameEngineOptions options);

// Registers the class-level resets of every folder of the game, so each engine (the
// game's, every test's) starts from a fresh process's values. MakeGameEngine does.
void RegisterClassResets(eng::Engine& engine);

}  // namespace app
