#pragma once
// A headless engine with a manual clock, stepped one exact frame at a time.
#include <memory>

#include "engine/core/engine.h"
// Test binaries that link the game build their engine as the game does (without its
// content: each test makes its own scenes); engine tests see no game header and
// make a bare engine.
#if __has_include("app/game_engine.h")
#include "app/game_engine.h"
#define TESTING_SUPPORT_GAME_ENGINE 1
#endif

namespace testing_support {

#ifdef TESTING_SUPPORT_GAME_ENGINE
// The options of an engine with the game's content and its screens' hooks.
inline app::GameEngineOptions WithContent(eng::EngineOptions o = {}) { return app::GameEngineOptions(std::move(o), true); }
#endif

struct TestEngine {
  std::shared_ptr<eng::ManualClock> clock = std::make_shared<eng::ManualClock>();
  std::unique_ptr<eng::Engine> engine;

#ifdef TESTING_SUPPORT_GAME_ENGINE
  explicit TestEngine(eng::EngineOptions o = {}) : TestEngine(app::GameEngineOptions(std::move(o), false)) {}
  // The game's engine as the executable has it, content and all
  // (app::GameEngineOptions(options, true)).
  explicit TestEngine(app::GameEngineOptions o) {
    o.engine.clock = clock;
    engine = app::MakeGameEngine(std::move(o));
  }
#else
  explicit TestEngine(eng::EngineOptions o = {}) {
    o.clock = clock;
    engine = std::make_unique<eng::Engine>(std::move(o));
  }
#endif
  eng::Engine* operator->() { return engine.get(); }
  eng::Engine& operator*() { return *engine; }
  void Step(double dt = 1.0 / 60.0, int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      clock->Advance(dt);
      engine->Frame();
    }
  }
  // Steps whole frames covering `seconds`.
  void Run(double seconds, double dt = 1.0 / 60.0) { Step(dt, static_cast<int>(seconds / dt + 0.5)); }
};

}  // namespace testing_support
