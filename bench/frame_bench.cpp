// The cost of one whole frame of the SandboxStress screen (60 textured quads and
// 5 text meshes): the frame's logic, building the render list and drawing it with
// SDL's software renderer into the offscreen window.
#include <benchmark/benchmark.h>

#include <memory>

#include "content/sandbox_scene.h"
#include "engine/core/engine.h"
#include "platform/desktop/cairo_text_service.h"
#include "platform/sdl/sdl_platform.h"
#include "engine/render/render_system.h"

static void BM_StressFrame(benchmark::State& state) {
  auto clock = std::make_shared<eng::ManualClock>();
  eng::EngineOptions eo;
  eo.clock = clock;
  eng::Engine engine(eo);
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
  content::RegisterSandboxScene(engine);
  engine.onRender = [&] { window.Present(engine); };
  engine.LoadSceneNow("SandboxStress");
  for (int i = 0; i < 5; ++i) {
    clock->Advance(1.0 / 60);
    engine.Frame();
  }
  for (auto _ : state) {
    clock->Advance(1.0 / 60);
    window.PumpEvents(engine);
    engine.Frame();
  }
  state.counters["triangles"] = double(engine.render().list().triangleCount());
}
BENCHMARK(BM_StressFrame)->Unit(benchmark::kMillisecond);


