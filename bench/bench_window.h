#pragma once
// What the frame benchmarks share: a headless window and the game's engine built
// on it (app::MakeGameEngine, with the desktop's text service), on a manual clock,
// run a frame of 1/60 s at a time.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/game_engine.h"
#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "platform/desktop/cairo_text_service.h"
#include "platform/sdl/sdl_platform.h"

struct BenchWindow {
  std::shared_ptr<eng::ManualClock> clock = std::make_shared<eng::ManualClock>();
  std::unique_ptr<eng::Engine> made;  // by Open; goes after the window
  platform::SdlPlatform window;
  eng::EngineOptions options;
  bool withContent;

  // withContent: the game's screens and art, else a bare game engine for the
  // benchmark's own scene.
  explicit BenchWindow(eng::EngineOptions eo, bool withContent = true)
      : options(std::move(eo)), withContent(withContent) {
    options.clock = clock;
  }
  eng::Engine& engine() { return *made; }

  // Opens the window, builds the engine on it and hands it the engine's frames to
  // show; false (with the benchmark told why) when no window can be had.
  bool Open(benchmark::State& state, const platform::WindowOptions& wo) {
    std::string err;
    if (!window.Open(wo, err)) {
      state.SkipWithError(err.c_str());
      return false;
    }
    app::GameEngineOptions go;
    go.engine = options;
    go.text = std::make_shared<platform::CairoTextService>();
    go.beforeContent = [this](eng::Engine& e) {
      window.PumpEvents(e);  // the real drawable size before content is made
      return true;
    };
    go.withContent = withContent;
    made = app::MakeGameEngine(std::move(go));
    made->onRender = [this] { window.Present(*made); };
    return true;
  }

  void Frame() {
    clock->Advance(1.0 / 60);
    window.PumpEvents(*made);
    made->Frame();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
};
