// A board played in a window drawn as a desktop without a graphics device draws
// it (SDL's software renderer; each frame only its changed parts, over the
// composed backdrop of what stood still) shows after every frame what one whole
// draw of that frame's list shows: cards flying from the stock, the clock ticking.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "app/game_engine.h"
#include "engine/core/engine.h"
#include "engine/input/key.h"
#include "engine/prefs/prefs.h"
#include "engine/render/render_system.h"
#include "engine/render/renderers.h"
#include "engine/view/camera.h"
#include "game/tripeaks_game.h"
#include "game/tripeaks_spare.h"
#include "platform/desktop/cairo_text_service.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/sdl_renderer.h"
#include "progress/level_manager.h"
#include "screens/game_screen_controller.h"
#include "support/test_engine.h"

namespace {

constexpr int kWidth = 640, kHeight = 360;
constexpr int kLevels = 8;

// One drawn headless window for the process, left open (closing it unloads
// libraries SDL opened, whose allocations the leak checker would then count).
platform::SdlPlatform* OpenDrawnWindow(std::string& error) {
  static platform::SdlPlatform* window = [&]() -> platform::SdlPlatform* {
    auto* w = new platform::SdlPlatform;
    platform::WindowOptions wo;
    wo.headless = true;
    wo.drawHeadless = true;
    wo.audio = false;
    wo.width = kWidth;
    wo.height = kHeight;
    if (w->Open(wo, error)) return w;
    delete w;
    return nullptr;
  }();
  return window;
}

// How many pixels of the window differ from a whole draw of the list into a
// picture of the window's own format by more than a few levels of a colour: SDL
// scales a copy cut by the clip rectangle from a rounded part of its picture, and
// steps a slanted triangle cut by it from another corner, a level or a few off
// here and there, which no eye sees; a part drawn in the wrong place, from a
// stale backdrop or not at all is off by far more.
int PixelsUnlikeAWholeDraw(SDL_Surface* window, const eng::RenderList& list) {
  SDL_Surface* fresh = SDL_CreateRGBSurfaceWithFormat(0, window->w, window->h, 32, window->format->format);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(fresh);
  {
    platform::SdlRenderer renderer(sdl);
    renderer.Draw(list, window->w, window->h);
    SDL_RenderFlush(sdl);
  }
  int wrong = 0;
  for (int y = 0; y < window->h; ++y) {
    const auto* a = static_cast<const uint32_t*>(window->pixels) + y * window->pitch / 4;
    const auto* b = static_cast<const uint32_t*>(fresh->pixels) + y * fresh->pitch / 4;
    for (int x = 0; x < window->w; ++x)
      for (int shift : {0, 8, 16}) {
        const int d = int((a[x] >> shift) & 0xFF) - int((b[x] >> shift) & 0xFF);
        if (d > kLevels || d < -kLevels) {
          ++wrong;
          break;
        }
      }
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(fresh);
  return wrong;
}

TEST(WindowRedraw, ABoardDrawnPartByPartShowsWhatAWholeDrawShows) {
  std::string error;
  platform::SdlPlatform* w = OpenDrawnWindow(error);
  ASSERT_TRUE(w) << error;
  platform::SdlPlatform& window = *w;
  auto clock = std::make_shared<eng::ManualClock>();
  app::GameEngineOptions go;
  go.engine.clock = clock;
  go.engine.displayWidth = kWidth;
  go.engine.displayHeight = kHeight;
  go.text = std::make_shared<platform::CairoTextService>();
  go.beforeContent = [&window](eng::Engine& e) {
    window.PumpEvents(e);
    return true;
  };
  std::unique_ptr<eng::Engine> engine = app::MakeGameEngine(std::move(go));
  ASSERT_TRUE(engine);
  engine->onRender = [&] { window.Present(*engine); };
  SDL_Surface* pixels = window.windowSurface();
  ASSERT_TRUE(pixels) << "the headless window draws in software";
  ASSERT_EQ(pixels->format->BytesPerPixel, 4);
  auto frame = [&] {
    clock->Advance(1.0 / 60);
    window.PumpEvents(*engine);
    engine->Frame();
  };

  progress::LevelManager::SetUseRandomAlgorihm(true);
  eng::PlayerPrefs::SetInt(screens::GameScreenController::kTutorialSeenKey, 1);
  engine->LoadSceneNow("B1");
  for (int i = 0; i < 300; ++i) frame();  // dealt, and come to rest
  ASSERT_EQ(PixelsUnlikeAWholeDraw(pixels, engine->render().list()), 0);

  // Draws from the stock a few frames apart, so that some cards are in flight
  // while others land; checked every other frame, with the clock ticking by.
  game::TripeaksGame* board = engine->FindObjectOfType<game::TripeaksGame>();
  ASSERT_TRUE(board && board->spareScript);
  const size_t wasteBefore = board->spareScript->cards.size();
  size_t mostComposed = 0;
  for (int draw = 0; draw < 4; ++draw) {
    window.PostKey(eng::Key::Space, true);
    frame();
    window.PostKey(eng::Key::Space, false);
    for (int f = 0; f < 24; ++f) {
      frame();
      mostComposed = std::max(mostComposed, window.renderer().backdropCommands());
      if (f % 2 == 0) {
        ASSERT_EQ(PixelsUnlikeAWholeDraw(pixels, engine->render().list()), 0) << draw << ", " << f;
      }
    }
  }
  EXPECT_EQ(board->spareScript->cards.size(), wasteBefore + 4);
  EXPECT_GT(mostComposed, 0u) << "the table stood composed under the cards";
  for (int f = 0; f < 90; ++f) frame();  // landed, and a tick of the clock
  EXPECT_EQ(PixelsUnlikeAWholeDraw(pixels, engine->render().list()), 0);
}

// A window whose picture has stood still a few frames rests: its next frame comes
// a tenth of a second later instead of at the frame rate, while input, or a
// delayed call falling due, still brings the next frame on time.
TEST(WindowRedraw, AStillWindowRestsUntilInputOrADelayedCallIsDue) {
  std::string error;
  platform::SdlPlatform* w = OpenDrawnWindow(error);
  ASSERT_TRUE(w) << error;
  platform::SdlPlatform& window = *w;
  testing_support::TestEngine e{[] {
    eng::EngineOptions o;
    o.displayWidth = kWidth;
    o.displayHeight = kHeight;
    return o;
  }()};
  e->targetFrameRate = 60;
  eng::GameObject* camera = e->CreateObject("Camera");
  camera->transform().SetPosition({0, 0, -10});
  camera->AddComponent<eng::Camera>()->orthographicSize = 1;
  eng::GameObject* quad = e->CreateObject("quad");
  quad->AddComponent<eng::MeshFilter>()->mesh = eng::Mesh::Quad(0.5f, 0.5f);
  auto* renderer = quad->AddComponent<eng::MeshRenderer>();
  renderer->SetMaterial(std::make_shared<eng::Material>());
  e->onRender = [&] { window.Present(*e); };
  // One frame, then the wait for the next: how long it took, in milliseconds.
  auto frame = [&] {
    e.clock->Advance(1.0 / 60);
    window.PumpEvents(*e);
    e->Frame();
    const auto began = std::chrono::steady_clock::now();
    window.WaitForNextFrame(*e);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
  };
  for (int i = 0; i < 5; ++i) {
    quad->transform().SetPosition({0.02f * float(i), 0, 0});  // moving: drawn every frame
    frame();
  }
  double waited = 0;
  for (int i = 0; i <= platform::SdlPlatform::kStillFramesBeforeRest; ++i) waited = frame();
  EXPECT_GE(waited, 80) << "a still picture rests";
  EXPECT_GE(frame(), 80);

  // A key pressed while it rests: the next frame comes at once.
  std::thread presser([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    window.PostKey(eng::Key::Space, true);
  });
  waited = frame();
  presser.join();
  EXPECT_LT(waited, 70) << "input wakes a resting window";
  window.PostKey(eng::Key::Space, false);
  for (int i = 0; i <= platform::SdlPlatform::kStillFramesBeforeRest; ++i) frame();

  // A delayed call due in 30 ms of game time: the next frame comes by then.
  e->scheduler().Add(renderer, "due", e->time().time + 0.03, [] {});
  EXPECT_LT(frame(), 70) << "a delayed call falls due on time";
}

}  // namespace
