// The cost of drawing a whole frame again with SDL's software renderer, as a window
// without a GPU does when it is exposed or resized: the title, a board, a board
// under its pause menu, at 1280x720 and 1920x1080. Only the drawing is timed; the
// render list is made once, when the screen has settled.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_window.h"
#include "content/content.h"
#include "engine/input/key.h"
#include "engine/prefs/prefs.h"
#include "platform/sdl/sdl_renderer.h"
#include "progress/level_manager.h"
#include "screens/game_screen_controller.h"

namespace {

struct Screen {
  const char* name;
  const char* scene;
  bool pauseMenu;
};

void BM_FullRedraw(benchmark::State& state, Screen screen, int width, int height) {
  eng::EngineOptions eo;
  eo.displayWidth = width;
  eo.displayHeight = height;
  BenchWindow b{eo};
  platform::WindowOptions wo;
  wo.headless = true;
  wo.drawHeadless = true;
  wo.width = width;
  wo.height = height;
  if (!b.Open(state, wo)) return;
  progress::LevelManager::SetUseRandomAlgorihm(true);
  eng::PlayerPrefs::SetInt(screens::GameScreenController::kTutorialSeenKey, 1);
  b.engine().LoadSceneNow(screen.scene);
  b.Frames(600);
  if (screen.pauseMenu) {
    b.window.PostKey(eng::Key::Escape, true);
    b.Frame();
    b.window.PostKey(eng::Key::Escape, false);
    b.Frames(120);
  }
  const eng::RenderList& list = b.engine().render().Build();
  platform::SdlRenderer& renderer = b.window.renderer();
  for (auto _ : state) {
    renderer.Draw(list, width, height);
    renderer.Flush();
  }
  state.counters["triangles"] = double(list.triangleCount());
}

const int kRegistered = [] {
  for (Screen s : {Screen{"Title", "TitleScene", false}, Screen{"Board", "B1", false},
                   Screen{"BoardPauseMenu", "B1", true}})
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}})
      benchmark::RegisterBenchmark(
          ("BM_FullRedraw/" + std::string(s.name) + "/" + std::to_string(w) + "x" + std::to_string(h)).c_str(),
          BM_FullRedraw, s, w, h)
          ->Unit(benchmark::kMillisecond);
  return 0;
}();

}  // namespace
