// The cost of one whole frame of the SandboxStress screen (60 textured quads and
// 5 text meshes): the frame's logic, building the render list and drawing it with
// SDL's software renderer into the offscreen window.
#include <benchmark/benchmark.h>

#include "bench_window.h"
#include "content/sandbox_scene.h"
#include "engine/render/render_system.h"

static void BM_StressFrame(benchmark::State& state) {
  BenchWindow b{eng::EngineOptions{}, false};
  platform::WindowOptions wo;
  wo.headless = true;
  wo.drawHeadless = true;
  if (!b.Open(state, wo)) return;
  content::RegisterSandboxScene(b.engine());
  b.engine().LoadSceneNow("SandboxStress");
  b.Frames(5);
  for (auto _ : state) b.Frame();
  state.counters["triangles"] = double(b.engine().render().list().triangleCount());
}
BENCHMARK(BM_StressFrame)->Unit(benchmark::kMillisecond);


