// The cost of one frame of each screen of the game once it has settled: the
// frame's logic and building the render list, without drawing it (the window
// draws nothing while the list is the same as the last one). The game's real
// content, a 1280x720 display, the card set drawn for it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "content/content.h"
#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "game/class_resets.h"
#include "platform/desktop/cairo_text_service.h"
#include "platform/sdl/sdl_platform.h"

namespace {

void BM_ScreenFrame(benchmark::State& state, const std::string& scene) {
  auto clock = std::make_shared<eng::ManualClock>();
  eng::EngineOptions eo;
  eo.clock = clock;
  eo.displayWidth = 1280;
  eo.displayHeight = 720;
  eng::Engine engine(eo);
  game::RegisterClassResets(engine);
  platform::SdlPlatform window;
  platform::WindowOptions wo;
  wo.headless = true;
  wo.width = 1280;
  wo.height = 720;
  std::string err;
  if (!window.Open(wo, err)) {
    state.SkipWithError(err.c_str());
    return;
  }
  engine.render().SetTextService(std::make_shared<platform::CairoTextService>());
  window.PumpEvents(engine);
  content::RegisterContent(engine, {});
  if (!engine.HasScene(scene)) {
    state.SkipWithError(("no scene " + scene).c_str());
    return;
  }
  engine.onRender = [&] { window.Present(engine); };
  engine.LoadSceneNow(scene);
  // Long enough for a deal to land, an intro to finish and the screen to come to rest.
  for (int i = 0; i < 600; ++i) {
    clock->Advance(1.0 / 60);
    engine.Frame();
  }
  for (auto _ : state) {
    clock->Advance(1.0 / 60);
    window.PumpEvents(engine);
    engine.Frame();
  }
  state.counters["triangles"] = double(engine.render().list().triangleCount());
  // A screen may hand over to the next one on its own (the splash does).
  state.SetLabel("measured on " + engine.activeSceneName());
}

const int kRegistered = [] {
  for (const char* scene : {"B1", "SplashScene", "TitleScene", "WorldSelectScene", "LevelSelectScene",
                            "CardSetSelectScene", "HelpScene", "WinGameScene"})
    benchmark::RegisterBenchmark((std::string("BM_ScreenFrame/") + scene).c_str(), BM_ScreenFrame, std::string(scene))
        ->Unit(benchmark::kMicrosecond);
  return 0;
}();

}  // namespace
