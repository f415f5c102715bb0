// The cost of one frame of a screen left alone, the title and a board in play, as
// a window without a GPU runs it: the frame's logic, the render list, and drawing
// with SDL's software renderer into the offscreen window whenever the picture
// changed (screen_bench.cpp measures the same screens without drawing).
#include <benchmark/benchmark.h>

#include <memory>

#include "content/content.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "engine/render/render_system.h"
#include "game/class_resets.h"
#include "platform/desktop/cairo_text_service.h"
#include "platform/sdl/sdl_platform.h"
#include "progress/level_manager.h"
#include "screens/game_screen_controller.h"

static void BM_DrawnFrame(benchmark::State& state, const char* scene) {
  auto clock = std::make_shared<eng::ManualClock>();
  eng::EngineOptions eo;
  eo.clock = clock;
  eng::Engine engine(eo);
  game::RegisterClassResets(engine);
  platform::SdlPlatform window;
  platform::WindowOptions wo;
  wo.headless = true;
  wo.drawHeadless = true;
  std::string err;
  if (!window.Open(wo, err)) {
    state.SkipWithError(err.c_str());
    return;
  }
  engine.render().SetTextService(std::make_shared<platform::CairoTextService>());
  window.PumpEvents(engine);
  content::RegisterContent(engine);
  // A random deal is ready at once; the solver's frames are not what is measured.
  progress::LevelManager::SetUseRandomAlgorihm(true);
  // No first-game tutorial over the board.
  eng::PlayerPrefs::SetInt(screens::GameScreenController::kTutorialSeenKey, 1);
  engine.onRender = [&] { window.Present(engine); };
  engine.LoadSceneNow(scene);
  // Past the deal's flights and the screen's opening tweens.
  for (int i = 0; i < 600; ++i) {
    clock->Advance(1.0 / 60);
    window.PumpEvents(engine);
    engine.Frame();
  }
  for (auto _ : state) {
    clock->Advance(1.0 / 60);
    window.PumpEvents(engine);
    engine.Frame();
  }
  state.counters["triangles"] = double(engine.render().list().triangleCount());
}
BENCHMARK_CAPTURE(BM_DrawnFrame, Title, "TitleScene")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawnFrame, Board, "B1")->Unit(benchmark::kMillisecond);
