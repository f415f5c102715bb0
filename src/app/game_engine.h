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

// The name of the game's data folders (share/tripeaks, ~/.local/share/tripeaks) and
// its name in the stores.
inline constexpr const char* kApplicationName = "tripeaks";
inline constexpr const char* kApplicationIdentifier = "com.tripeaks.solitaire";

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
  // The game's screens, templates, art and sound, and the hooks through which its
  // screens reach the ads and the consent dialog; tests that build their own scenes
  // leave them out.
  bool withContent = true;
  content::ContentOptions content;
};

// An engine with the game's names, every folder's class resets and, unless left
// out, the game's content and its screens' hooks.
std::unique_ptr<eng::Engine> MakeGameEngine(GameEngineOptions options);

// Installs the hooks through which every screen reaches the ad pacing and the
// consent dialog (screens sit below both). MakeGameEngine does, with the content.
void InstallScreenHooks();

// Registers the class-level resets of every folder of the game, so each engine (the
// game's, every test's) starts from a fresh process's values. MakeGameEngine does.
void RegisterClassResets(eng::Engine& engine);

}  // namespace app
