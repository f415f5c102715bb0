// The cost of one frame of a screen left alone, the title and a board in play, as
// a window without a GPU runs it: the frame's logic, the render list, and drawing
// with SDL's software renderer into the offscreen window whenever the picture
// changed (screen_bench.cpp measures the same screens without drawing).
#include <benchmark/benchmark.h>

#include "bench_window.h"
#include "content/content.h"
#include "engine/prefs/prefs.h"
#include "engine/render/render_system.h"
#include "progress/level_manager.h"
#include "screens/game_screen_controller.h"

static void BM_DrawnFrame(benchmark::State& state, const char* scene) {
  BenchWindow b{eng::EngineOptions{}};
  platform::WindowOptions wo;
  wo.headless = true;
  wo.drawHeadless = true;
  if (!b.Open(state, wo)) return;
  // A random deal is ready at once; the solver's frames are not what is measured.
  progress::LevelManager::SetUseRandomAlgorihm(true);
  // No first-game tutorial over the board.
  eng::PlayerPrefs::SetInt(screens::GameScreenController::kTutorialSeenKey, 1);
  b.engine().LoadSceneNow(scene);
  // Past the deal's flights and the screen's opening tweens.
  b.Frames(600);
  for (auto _ : state) b.Frame();
  state.counters["triangles"] = double(b.engine().render().list().triangleCount());
}
BENCHMARK_CAPTURE(BM_DrawnFrame, Title, "TitleScene")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawnFrame, Board, "B1")->Unit(benchmark::kMillisecond);
