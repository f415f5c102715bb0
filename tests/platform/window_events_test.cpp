// The window's minimise, restore and focus events reach the engine as the
// application's pause and focus steps, once per change, as a phone's background
// and foreground would.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "platform/sdl/sdl_platform.h"
#include "support/test_engine.h"

namespace {

// Writes down every pause and focus step it receives.
class StepLog : public eng::Component {
 public:
  std::vector<std::string>* log = nullptr;
  void OnApplicationPause(bool paused) override { log->push_back(paused ? "pause" : "resume"); }
  void OnApplicationFocus(bool focused) override { log->push_back(focused ? "focus" : "blur"); }
};

// One headless window for the process. It stays open to the end: closing it
// unloads libraries that SDL opened, whose own allocations the leak checker would
// then count against us.
platform::SdlPlatform* OpenWindow(std::string& error) {
  static platform::SdlPlatform* window = [&]() -> platform::SdlPlatform* {
    auto* w = new platform::SdlPlatform;
    platform::WindowOptions wo;
    wo.headless = true;
    wo.audio = false;
    if (w->Open(wo, error)) return w;
    delete w;
    return nullptr;
  }();
  return window;
}

TEST(WindowEvents, MinimiseRestoreAndFocusBecomeThePauseAndFocusSteps) {
  std::string error;
  platform::SdlPlatform* w = OpenWindow(error);
  ASSERT_TRUE(w) << error;
  platform::SdlPlatform& window = *w;
  testing_support::TestEngine t;
  std::vector<std::string> log;
  t->CreateObject("Log")->AddComponent<StepLog>()->log = &log;
  window.PumpEvents(*t);  // whatever opening the window queued
  log.clear();

  struct Case {
    const char* what;
    std::vector<SDL_WindowEventID> events;
    std::vector<std::string> steps;
  };
  const Case cases[] = {
      {"minimised, then restored", {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}, {"pause", "resume"}},
      {"a repeated minimise pauses once", {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_SHOWN},
       {"pause", "resume"}},
      {"restored without a minimise", {SDL_WINDOWEVENT_RESTORED}, {}},
      {"focus lost and gained", {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}, {"blur", "focus"}},
      {"focus gained while focused", {SDL_WINDOWEVENT_FOCUS_GAINED}, {}},
      {"sent away and back, as a desktop does it",
       {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED},
       {"blur", "pause", "resume", "focus"}},
  };
  for (const Case& c : cases) {
    log.clear();
    for (SDL_WindowEventID id : c.events) {
      SDL_Event ev{};
      ev.type = SDL_WINDOWEVENT;
      ev.window.event = id;
      ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError();
    }
    window.PumpEvents(*t);
    EXPECT_EQ(log, c.steps) << c.what;
  }
}

}  // namespace
