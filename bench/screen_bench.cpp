// The cost of one frame of each screen of the game once it has settled: the
// frame's logic and building the render list, without drawing it (the window
// draws nothing while the list is the same as the last one). The game's real
// content, a 1280x720 display, the card set drawn for it.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_window.h"
#include "content/content.h"
#include "engine/render/render_system.h"

namespace {

void BM_ScreenFrame(benchmark::State& state, const std::string& scene) {
  eng::EngineOptions eo;
  eo.displayWidth = 1280;
  eo.displayHeight = 720;
  BenchWindow b{eo};
  platform::WindowOptions wo;
  wo.headless = true;
  wo.width = 1280;
  wo.height = 720;
  if (!b.Open(state, wo)) return;
  if (!b.engine().HasScene(scene)) {
    state.SkipWithError(("no scene " + scene).c_str());
    return;
  }
  b.engine().LoadSceneNow(scene);
  // Long enough for a deal to land, an intro to finish and the screen to come to rest.
  b.Frames(600);
  for (auto _ : state) b.Frame();
  state.counters["triangles"] = double(b.engine().render().list().triangleCount());
  // A screen may hand over to the next one on its own (the splash does).
  state.SetLabel("measured on " + b.engine().activeSceneName());
}

const int kRegistered = [] {
  for (const char* scene : {"B1", "B10", "B20", "B30", "B40", "SplashScene", "TitleScene", "WorldSelectScene", "LevelSelectScene",
                            "CardSetSelectScene", "HelpScene", "WinGameScene"})
    benchmark::RegisterBenchmark((std::string("BM_ScreenFrame/") + scene).c_str(), BM_ScreenFrame, std::string(scene))
        ->Unit(benchmark::kMicrosecond);
  return 0;
}();

}  // namespace
