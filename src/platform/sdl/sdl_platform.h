#pragma once
// The desktop window: creates it (or an offscreen one for headless runs), feeds
// SDL's events to the engine's input and application steps, draws the render list
// and paces frames.
#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/math.h"
#include "engine/input/input.h"
#include "engine/input/key.h"

namespace eng {
class Engine;
}

namespace platform {

class SdlRenderer;
class SdlAudio;

// Pixels of the window that a notch, rounded corners or system bars would cover.
struct SafeAreaInsets {
  int left = 0, top = 0, right = 0, bottom = 0;
};

struct WindowOptions {
  bool headless = false;
  int width = 1280;
  int height = 720;
  std::string title = "TriPeaks";
  bool audio = true;
  // Draw every headless frame too (to measure drawing); normally only screenshots draw.
  bool drawHeadless = false;
  // Kept clear of the game's buttons and cards, as on a phone with a cut-out.
  SafeAreaInsets safeArea;
  // When the game was launched: the first frame shown logs how long it took.
  std::chrono::steady_clock::time_point launched{};
};

class SdlPlatform {
 public:
  SdlPlatform();
  ~SdlPlatform();
  // False with a message when no window can be made.
  bool Open(const WindowOptions& options, std::string& error);
  // Moves the window's events into the engine; false once the window was closed.
  bool PumpEvents(eng::Engine& engine);
  // Draws the engine's current render list and shows it.
  void Present(eng::Engine& engine);
  bool SaveScreenshot(eng::Engine& engine, const std::string& path);
  // Sleeps until the next frame is due at the engine's requested rate; never
  // spins. Once the window's picture has stood still a few frames (a board waiting
  // for a move, its clock changing once a second) and no tween runs, frames come
  // kRestingFrameRate a second, and the next comes at once when input arrives or
  // a delayed call falls due.
  void WaitForNextFrame(eng::Engine& engine);
  static constexpr int kStillFramesBeforeRest = 4;
  static constexpr int kRestingFrameRate = 10;
  // Opens the audio device once the first frame has been shown (PumpEvents does;
  // the first screen plays nothing, and opening a device takes a while).
  void StartAudio(eng::Engine& engine);
  void ToggleFullscreen();
  // Resizes the window (or the headless screen) as dragging its edge would: the
  // engine learns the new size from the window's own size-change event.
  void RequestResize(int width, int height);
  // Input for the window, put on SDL's event queue as a device would (scripted runs):
  // it reaches the engine through PumpEvents and the same translation as a player's.
  // Positions are drawable pixels from the bottom-left, as the engine reads them.
  void PostMouseMove(eng::Vec2 pixels);
  void PostMouseButton(int button, bool down);
  void PostTouch(int finger, eng::Vec2 pixels, eng::TouchPhase phase);
  // Keys, and controller buttons as Key::JoystickButtonN.
  void PostKey(eng::Key key, bool down);
  // "Horizontal"/"Vertical" move the left stick, "JoystickXAxis"/"JoystickYAxis"
  // press the d-pad towards the value's sign; false for any other name.
  bool PostAxis(const std::string& name, float value);
  // "minimized", "restored", "focus-lost" or "focus-gained", as the window system
  // sends them; false for any other name.
  bool PostWindowEvent(const std::string& name);
  int width() const { return width_; }
  int height() const { return height_; }
  bool focused() const { return focused_; }
  // What draws the window (benchmarks draw with it directly).
  SdlRenderer& renderer() { return *renderer_; }
  // The window's own pixels where SDL draws in software (null elsewhere).
  SDL_Surface* windowSurface() const;

 private:
  void UpdateSize(eng::Engine& engine);
  void ApplySafeArea(eng::Engine& engine);
  void HandleEvent(eng::Engine& engine, const SDL_Event& ev);
  void OpenController(int deviceIndex);
  SDL_Point ToWindow(eng::Vec2 pixels) const;
  void PostPadButton(int sdlButton, bool down);

  WindowOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* sdlRenderer_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
  std::unique_ptr<SdlAudio> audio_;
  std::unordered_map<SDL_JoystickID, SDL_GameController*> controllers_;
  int width_ = 0, height_ = 0;  // drawable pixels
  float pixelScale_ = 1;        // drawable pixels per window coordinate
  bool focused_ = true;
  bool minimized_ = false;
  Uint64 nextFrameAt_ = 0;
  bool controllersReady_ = false;
  bool audioStarted_ = false;
  bool needsRedraw_ = true;
  bool drewLastFrame_ = false;
  int stillFrames_ = 0;  // frames in a row that drew nothing
  bool safeAreaFits_ = true;
  bool safeAreaApplied_ = false;
  bool shownOnce_ = false;
  eng::Vec2 mouse_{};  // where the last posted mouse event put the pointer
  int dpadX_ = 0, dpadY_ = 0;  // d-pad directions held by posted input
};

}  // namespace platform
