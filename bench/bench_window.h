#pragma once
// What the frame benchmarks share: an engine on a manual clock with a headless
// window and the game's text service, run a frame of 1/60 s at a time.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "platform/desktop/cairo_text_service.h"
#include "platform/sdl/sdl_platform.h"

struct BenchWindow {
  std::shared_ptr<eng::ManualClock> clock = std::make_shared<eng::ManualClock>();
  eng::Engine engine;
  platform::SdlPlatform window;

  explicit BenchWindow(eng::EngineOptions eo) : engine((eo.clock = clock, eo)) {}

  // Opens the window and hands it the engine's frames to show; false (with the
  // benchmark told why) when no window can be had.
  bool Open(benchmark::State& state, const platform::WindowOptions& wo) {
    std::string err;
    if (!window.Open(wo, err)) {
      state.SkipWithError(err.c_str());
      return false;
    }
    engine.render().SetTextService(std::make_shared<platform::CairoTextService>());
    window.PumpEvents(engine);
    engine.onRender = [this] { window.Present(engine); };
    return true;
  }

  void Frame() {
    clock->Advance(1.0 / 60);
    window.PumpEvents(engine);
    engine.Frame();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
};
