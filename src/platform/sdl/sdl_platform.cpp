/*
 * Runs the game's window on SDL: it opens the window and renderer, feeds SDL events to the
 * engine's input, shows the render list and paces the frames. Open must succeed before the rest is
 * used. In a frame, PumpEvents refreshes the size and drains the queue, Present draws only if
 * something changed, and WaitForNextFrame uses that outcome to choose how long to sleep. The Post
 * methods push made-up events into SDL's queue, so scripted input takes the same path through
 * HandleEvent as real input. Positions on the engine's side are pixels with y up; SDL's are window
 * points with y down.
 */
#include "platform/sdl/sdl_platform.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/render/render_system.h"
#include "engine/tween/tween.h"
#include "engine/view/display.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_renderer.h"

namespace platform {

namespace {

// Without a graphics device node, OpenGL on a Linux desktop is Mesa's software
// rasteriser: LLVM and the driver add some 90 MB and 100 ms of start-up for what
// SDL's own software renderer draws as well. (An explicit SDL_RENDER_DRIVER wins.)
bool HasGraphicsDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
  std::error_code ec;
  // With the error code overload a missing /dev/dri gives an empty walk rather than an exception,
  // and so the answer false.
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
    const std::string name = entry.path().filename().string();
    // Matches nodes such as card0 and renderD128; other entries in the directory do not count as a
    // device.
    if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
  }
  return false;
#else
  return true;
#endif
}

}  // namespace

SdlPlatform::SdlPlatform() = default;

// The order matters: closing audio stops the callback thread first, our renderer goes before the
// SDL renderer it was built on, that one before its window, and SDL_Quit comes last. The null
// checks let this clean up after an Open that failed halfway.
SdlPlatform::~SdlPlatform() {
  audio_.reset();
  renderer_.reset();
  for (auto& [id, c] : controllers_) SDL_GameControllerClose(c);
  if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

bool SdlPlatform::Open(const WindowOptions& o, std::string& error) {
  options_ = o;
  // SDL reads the driver hint inside SDL_Init, so it has to be set before that call.
  if (o.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  // Linear filtering; SDL applies the hint to textures as they are created, so it comes before any
  // of them.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // Touch and mouse are told apart by the game; no synthetic events either way.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = o.headless ? fmt::format("cannot start SDL's offscreen video driver: {}", SDL_GetError())
                       : fmt::format("no display is available ({}); run with --headless to play without a window",
                                     SDL_GetError());
    return false;
  }
  const char* driver = SDL_GetCurrentVideoDriver();
  std::string drv = driver ? driver : "";
  if (!o.headless && (drv.empty() || drv == "offscreen" || drv == "dummy" || drv == "evdev")) {
    // SDL fell back to a driver that shows nothing a person could see.
    error = fmt::format("no display is available (SDL's video driver is \"{}\"); run with --headless to play "
                        "without a window",
                        drv);
    return false;
  }
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (o.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
  // Keeps a zero, negative or huge requested size from reaching SDL.
  int w = std::clamp(o.width, 1, 16384), h = std::clamp(o.height, 1, 16384);
  window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window_) {
    error = fmt::format("cannot open a window: {}{}", SDL_GetError(),
                        o.headless ? "" : "; run with --headless to play without a window");
    return false;
  }
  if (o.headless) {
    // The offscreen window's pixels are SDL's own surface: left to itself SDL
    // would back it with an EGL context and Mesa's rasteriser, some 70 MB for
    // nothing a screenshot needs.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  } else if (!HasGraphicsDevice()) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    eng::log::Info("Window: no graphics device; drawing with SDL's software renderer");
  }
  if (!o.headless) {
    sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Not fatal: the software renderer below is tried next. A headless run goes straight to it.
    if (!sdlRenderer_) eng::log::Warn("Window: no accelerated renderer ({}); drawing in software", SDL_GetError());
  }
  if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!sdlRenderer_) {
    error = fmt::format("cannot create a renderer: {}", SDL_GetError());
    return false;
  }
  SDL_SetRenderDrawBlendMode(sdlRenderer_, SDL_BLENDMODE_BLEND);
  renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_);
  return true;
}

// Brings the engine's display in step with the window. It runs at the start of every PumpEvents
// and again on a size event, so events are translated with the current scale.
void SdlPlatform::UpdateSize(eng::Engine& engine) {
  int ww = 1, wh = 1, dw = 1, dh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  if (SDL_GetRendererOutputSize(sdlRenderer_, &dw, &dh) != 0 || dw <= 0 || dh <= 0) {
    // Without a usable output size, a pixel is taken to be a window point, which makes the scale
    // 1.
    dw = ww;
    dh = wh;
  }
  width_ = std::max(1, dw);
  height_ = std::max(1, dh);
  // Drawable pixels per window point: a 1200-point window with a 2400-pixel drawable gives 2.
  pixelScale_ = ww > 0 ? float(width_) / float(ww) : 1.0f;
  eng::Display& d = engine.display();
  // The flag makes the first call apply the insets even if the display already had this size.
  if (d.width() != width_ || d.height() != height_ || !safeAreaApplied_) {
    // SetSize resets the safe area to the whole window, so the insets must be applied after it.
    d.SetSize(width_, height_);
    ApplySafeArea(engine);
  }
  float ddpi = 0;
  if (!options_.headless && SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &ddpi, nullptr, nullptr) == 0 &&
      ddpi > 0)
    d.SetDpi(ddpi * pixelScale_ / std::max(1.0f, pixelScale_));
}

void SdlPlatform::ApplySafeArea(eng::Engine& engine) {
  safeAreaApplied_ = true;
  eng::Display& d = engine.display();
  const SafeAreaInsets& s = options_.safeArea;
  // Insets that meet or cross would leave an empty or negative rectangle, so both axes must keep
  // at least one pixel.
  const bool fits = s.left + s.right < d.width() && s.top + s.bottom < d.height();
  if (!fits) {
    // Warns only on the change from fitting to not fitting, so dragging a small window about does
    // not fill the log.
    if (safeAreaFits_)
      eng::log::Warn("Window: the safe-area insets {},{},{},{} leave nothing of a {}x{} window; using the whole window",
                     s.left, s.top, s.right, s.bottom, d.width(), d.height());
    safeAreaFits_ = false;
    return;  // SetSize made the whole window safe
  }
  safeAreaFits_ = true;
  // Bottom-left origin, as the engine reads it.
  d.SetSafeArea(eng::Rect(float(s.left), float(s.bottom), float(d.width() - s.left - s.right),
                          float(d.height() - s.top - s.bottom)));
}

void SdlPlatform::RequestResize(int width, int height) {
  // Window coordinates: the drawable may hold more pixels on a high-density screen.
  const float scale = pixelScale_ > 0 ? pixelScale_ : 1;
  // The request is in pixels and SDL wants points: 2160 pixels at scale 2 ask for 1080. The new
  // size reaches the engine through UpdateSize, not from here.
  SDL_SetWindowSize(window_, std::max(1, int(std::lround(float(width) / scale))),
                    std::max(1, int(std::lround(float(height) / scale))));
}

// Takes a device index, which is what the added event carries. The map is keyed by instance id
// instead, as that is what the removed event carries and it stays fixed while other devices come
// and go.
void SdlPlatform::OpenController(int index) {
  if (!SDL_IsGameController(index)) return;
  SDL_GameController* c = SDL_GameControllerOpen(index);
  if (!c) {
    eng::log::Warn("Input: cannot open controller {}: {}", index, SDL_GetError());
    return;
  }
  SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
  if (controllers_.count(id)) {
    // Already open under this id: SDL counts opens of a device, so this gives back the extra one
    // and leaves the stored handle working.
    SDL_GameControllerClose(c);
    return;
  }
  controllers_[id] = c;
  eng::log::Info("Input: controller connected: {}", SDL_GameControllerName(c) ? SDL_GameControllerName(c) : "?");
}

bool SdlPlatform::PumpEvents(eng::Engine& engine) {
  UpdateSize(engine);
  // A headless window is drawn only for screenshots: nothing to spare there.
  engine.device().drawsInSoftware = renderer_ && renderer_->software() && !(options_.headless && !options_.drawHeadless);
  if (!controllersReady_ && !options_.headless && engine.time().frameCount > 0) {
    // After the first frame has been shown: opening the controller subsystem can
    // take a moment while devices are scanned.
    controllersReady_ = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
      eng::log::Warn("Input: no game controller support: {}", SDL_GetError());
  }
  // Waits for the first frame too, so that opening a device does not delay it.
  if (!audioStarted_ && !options_.headless && engine.time().frameCount > 0) {
    audioStarted_ = true;
    StartAudio(engine);
  }
  SDL_Event ev;
  bool open = true;
  while (SDL_PollEvent(&ev)) {
    // A quit does not stop the loop: the events queued behind it are still handled before false is
    // returned.
    if (ev.type == SDL_QUIT) open = false;
    HandleEvent(engine, ev);
  }
  return open;
}

void SdlPlatform::HandleEvent(eng::Engine& engine, const SDL_Event& ev) {
  eng::Input& in = engine.input();
  // Window points with y down to pixels with y up. In a window 600 points high at scale 2, (100,
  // 50) becomes (200, 1100).
  auto toPixels = [&](int x, int y) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    return eng::Vec2{float(x) * pixelScale_, float(wh - y) * pixelScale_};
  };
  switch (ev.type) {
    case SDL_WINDOWEVENT:
      switch (ev.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          UpdateSize(engine);
          needsRedraw_ = true;
          break;
        case SDL_WINDOWEVENT_EXPOSED: needsRedraw_ = true; break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          // The flag passes on only real changes, so repeated focus events do not repeat the
          // engine's focus step.
          if (!focused_) engine.ApplicationFocus(true);
          focused_ = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // Keys let go while another window has the focus send their release there, and would
          // otherwise stay held in the game.
          in.QueueReleaseAll();
          if (focused_) engine.ApplicationFocus(false);
          focused_ = false;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          if (!minimized_) engine.ApplicationPause(true);
          minimized_ = true;
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
          needsRedraw_ = true;
          // SHOWN also arrives for a window that was never minimised, so the pause is lifted only
          // if a minimise set it.
          if (minimized_) engine.ApplicationPause(false);
          minimized_ = false;
          break;
        default: break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND: engine.ApplicationPause(true); break;
    case SDL_APP_DIDENTERFOREGROUND: engine.ApplicationPause(false); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      bool down = ev.type == SDL_KEYDOWN;
      // The engine gets presses and releases only; the system's auto-repeat is dropped.
      if (down && ev.key.repeat) break;
      // Alt+Enter belongs to the window, so its press is not queued for the game.
      if (down && (ev.key.keysym.sym == SDLK_RETURN || ev.key.keysym.sym == SDLK_KP_ENTER) &&
          (ev.key.keysym.mod & KMOD_ALT)) {
        ToggleFullscreen();
        break;
      }
      eng::Key k = KeyFromSdl(ev.key.keysym.sym);
      if (k != eng::Key::None) in.QueueKey(k, down);
      break;
    }
    case SDL_MOUSEMOTION:
      if (ev.motion.which != SDL_TOUCH_MOUSEID) in.QueueMouseMove(toPixels(ev.motion.x, ev.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (ev.button.which == SDL_TOUCH_MOUSEID) break;
      int b = ev.button.button == SDL_BUTTON_LEFT ? 0 : ev.button.button == SDL_BUTTON_RIGHT ? 1
            : ev.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
      if (b < 0) break;
      // Moves the pointer first, so the button acts where the click happened even if no motion
      // event came before it.
      in.QueueMouseMove(toPixels(ev.button.x, ev.button.y));
      in.QueueMouseButton(b, ev.type == SDL_MOUSEBUTTONDOWN);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives touches as fractions from the top: y 0.25 in a window 1000 pixels high becomes
      // 750 from the bottom.
      eng::Vec2 p{ev.tfinger.x * float(width_), (1.0f - ev.tfinger.y) * float(height_)};
      eng::TouchPhase ph = ev.type == SDL_FINGERDOWN ? eng::TouchPhase::Began
                         : ev.type == SDL_FINGERUP   ? eng::TouchPhase::Ended
                                                     : eng::TouchPhase::Moved;
      // SDL's finger ids are 64 bits wide; the mask keeps the low 31, which fit an int and are
      // never negative.
      in.QueueTouch(int(ev.tfinger.fingerId & 0x7fffffff), p, ph);
      break;
    }
    case SDL_CONTROLLERDEVICEADDED: OpenController(ev.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: {
      auto it = controllers_.find(ev.cdevice.which);
      if (it != controllers_.end()) {
        SDL_GameControllerClose(it->second);
        controllers_.erase(it);
        // An unplugged stick sends no return to centre, so a direction it held would stay held
        // without this.
        in.QueueAxis("Horizontal", 0);
        in.QueueAxis("Vertical", 0);
        eng::log::Info("Input: controller disconnected");
      }
      break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      int b = PadButtonFromSdl(ev.cbutton.button);
      if (b >= 0) in.QueuePadButton(static_cast<eng::PadButton>(b), ev.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      // The axis runs from -32768 to 32767, so full negative would come out slightly below -1
      // without the clamp.
      float v = std::clamp(float(ev.caxis.value) / 32767.0f, -1.0f, 1.0f);
      if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) in.QueueAxis("Horizontal", v);
      if (ev.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) in.QueueAxis("Vertical", -v);  // SDL's y points down
      break;
    }
    default: break;
  }
}

// ---------------------------------------------------------------- posted input

SDL_Point SdlPlatform::ToWindow(eng::Vec2 px) const {
  // The inverse of the event translation: window coordinates, y down, in points.
  int ww = 1, wh = 1;
  SDL_GetWindowSize(window_, &ww, &wh);
  // With the same window of 600 points at scale 2, (200, 1100) goes back to (100, 50).
  return {int(std::lround(px.x / pixelScale_)), int(std::lround(float(wh) - px.y / pixelScale_))};
}

void SdlPlatform::PostMouseMove(eng::Vec2 px) {
  // Kept because PostMouseButton is given no position: a posted click lands where the last posted
  // move went.
  mouse_ = px;
  const SDL_Point p = ToWindow(px);
  SDL_Event ev{};
  ev.type = SDL_MOUSEMOTION;
  ev.motion.windowID = SDL_GetWindowID(window_);
  ev.motion.x = p.x;
  ev.motion.y = p.y;
  SDL_PushEvent(&ev);
}

void SdlPlatform::PostMouseButton(int button, bool down) {
  const SDL_Point p = ToWindow(mouse_);
  SDL_Event ev{};
  ev.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  ev.button.windowID = SDL_GetWindowID(window_);
  // The engine numbers left 0, right 1 and middle 2; anything but 1 or 2 is sent as left.
  ev.button.button = Uint8(button == 1 ? SDL_BUTTON_RIGHT : button == 2 ? SDL_BUTTON_MIDDLE : SDL_BUTTON_LEFT);
  ev.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  ev.button.clicks = 1;
  ev.button.x = p.x;
  ev.button.y = p.y;
  SDL_PushEvent(&ev);
}

void SdlPlatform::PostTouch(int finger, eng::Vec2 px, eng::TouchPhase phase) {
  SDL_Event ev{};
  // A cancelled touch is sent as a finger up, so HandleEvent reports it as Ended. Phases other
  // than these go out as motion.
  ev.type = phase == eng::TouchPhase::Began ? SDL_FINGERDOWN
          : phase == eng::TouchPhase::Ended || phase == eng::TouchPhase::Canceled ? SDL_FINGERUP
                                                                                  : SDL_FINGERMOTION;
  ev.tfinger.fingerId = finger;
  // Touch positions are fractions of the window, y down.
  ev.tfinger.x = px.x / float(std::max(1, width_));
  // Undoes the flip in HandleEvent; the max guards the division before a size is known.
  ev.tfinger.y = 1.0f - px.y / float(std::max(1, height_));
  ev.tfinger.pressure = phase == eng::TouchPhase::Ended ? 0.0f : 1.0f;
  ev.tfinger.windowID = SDL_GetWindowID(window_);
  SDL_PushEvent(&ev);
}

void SdlPlatform::PostPadButton(int sdlButton, bool down) {
  SDL_Event ev{};
  ev.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  ev.cbutton.button = Uint8(sdlButton);
  ev.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
  SDL_PushEvent(&ev);
}

void SdlPlatform::PostKey(eng::Key key, bool down) {
  // Joystick keys 0 to 9 stand for the pad buttons of the same number, so they are sent as
  // controller events and not as keys. One with no SDL button is dropped.
  const int joystick = int(key) - int(eng::Key::JoystickButton0);
  if (joystick >= 0 && joystick <= 9) {
    const int b = SdlFromPadButton(static_cast<eng::PadButton>(joystick));
    if (b >= 0) PostPadButton(b, down);
    return;
  }
  const SDL_Keycode k = SdlFromKey(key);
  if (k == SDLK_UNKNOWN) return;
  // The zeroed event has no modifiers and no repeat flag, so a posted Return never toggles
  // fullscreen and a posted press is not dropped as a repeat.
  SDL_Event ev{};
  ev.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  ev.key.windowID = SDL_GetWindowID(window_);
  ev.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  ev.key.keysym.sym = k;
  ev.key.keysym.scancode = SDL_GetScancodeFromKey(k);
  SDL_PushEvent(&ev);
}

// Returns whether the axis name is known. The two stick axes become axis motion; the two joystick
// axes become D-pad presses.
bool SdlPlatform::PostAxis(const std::string& name, float value) {
  if (name == "Horizontal" || name == "Vertical") {
    SDL_Event ev{};
    ev.type = SDL_CONTROLLERAXISMOTION;
    const float v = std::clamp(value, -1.0f, 1.0f);
    // The stick reports y down.
    ev.caxis.axis = Uint8(name == "Horizontal" ? SDL_CONTROLLER_AXIS_LEFTX : SDL_CONTROLLER_AXIS_LEFTY);
    // HandleEvent turns the sign back: Vertical 1 is sent as -32767 and read as 1.
    ev.caxis.value = Sint16(std::lround((name == "Horizontal" ? v : -v) * 32767.0f));
    SDL_PushEvent(&ev);
    return true;
  }
  const bool x = name == "JoystickXAxis";
  if (!x && name != "JoystickYAxis") return false;
  // Half way or more counts as pressed: 0.7 gives 1, -0.5 gives -1 and 0.3 gives 0.
  const int dir = value >= 0.5f ? 1 : value <= -0.5f ? -1 : 0;
  int& held = x ? dpadX_ : dpadY_;
  // Nothing is posted while the direction stays the same, so a caller may send the value every
  // frame.
  if (dir == held) return true;
  const int plus = x ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT : SDL_CONTROLLER_BUTTON_DPAD_UP;
  const int minus = x ? SDL_CONTROLLER_BUTTON_DPAD_LEFT : SDL_CONTROLLER_BUTTON_DPAD_DOWN;
  // The old direction is let go before the new one is pressed: from 1 to -1 on the x axis posts
  // right up, then left down.
  if (held != 0) PostPadButton(held > 0 ? plus : minus, false);
  if (dir != 0) PostPadButton(dir > 0 ? plus : minus, true);
  held = dir;
  return true;
}

// Only the event is posted; the window itself is not minimised and keeps its real focus. An
// unknown name returns false and posts nothing.
bool SdlPlatform::PostWindowEvent(const std::string& name) {
  SDL_Event ev{};
  ev.type = SDL_WINDOWEVENT;
  ev.window.windowID = SDL_GetWindowID(window_);
  if (name == "minimized") ev.window.event = SDL_WINDOWEVENT_MINIMIZED;
  else if (name == "restored") ev.window.event = SDL_WINDOWEVENT_RESTORED;
  else if (name == "focus-lost") ev.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  else if (name == "focus-gained") ev.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  else return false;
  SDL_PushEvent(&ev);
  return true;
}

void SdlPlatform::ToggleFullscreen() {
  Uint32 f = SDL_GetWindowFlags(window_);
  // Uses the desktop's own resolution instead of changing the display mode.
  SDL_SetWindowFullscreen(window_, (f & SDL_WINDOW_FULLSCREEN_DESKTOP) ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlPlatform::Present(eng::Engine& engine) {
  engine.render().Build();
  // Nobody looks at a headless window: its pixels are drawn only for a screenshot,
  // from the same list, so scripted runs stay fast.
  if (options_.headless && !options_.drawHeadless) return;
  // A still table is not drawn again: the window keeps showing the last frame
  // until something changes (or the window system asks for a redraw).
  // Where the window keeps its pixels, only the part that changed is drawn again.
  const SdlRenderer::Change change = renderer_->CompareWithLast(engine.render().list(), width_, height_);
  drewLastFrame_ = change.any || needsRedraw_;
  if (!drewLastFrame_) return;
  // A partial draw relies on the rest of the last frame still being there, so a redraw request, a
  // whole-window change or a renderer that does not keep its pixels forces a full one.
  const bool part = !needsRedraw_ && !change.whole && renderer_->keepsLastFrame();
  // Cleared only after both decisions above have read it.
  needsRedraw_ = false;
  if (part) {
    renderer_->Draw(engine.render().list(), width_, height_, change.parts);
    // SDL's software renderer draws into the window's own surface: only the parts
    // drawn go to the window system, not the whole surface each frame.
    renderer_->Flush();
    SDL_UpdateWindowSurfaceRects(window_, change.parts.data(), int(change.parts.size()));
  } else {
    renderer_->Draw(engine.render().list(), width_, height_);
    SDL_RenderPresent(sdlRenderer_);
  }
  if (!shownOnce_) {
    shownOnce_ = true;
    // A launch time left at its default means none was given, and nothing is logged.
    if (options_.launched != std::chrono::steady_clock::time_point{})
      eng::log::Info("Window: first frame shown {:.0f} ms after launch",
                     std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - options_.launched)
                         .count());
  }
}

SDL_Surface* SdlPlatform::windowSurface() const {
  // Null with an accelerated renderer, because the window's surface holds the frame only when SDL
  // draws in software.
  return renderer_ && renderer_->software() ? SDL_GetWindowSurface(window_) : nullptr;
}

bool SdlPlatform::SaveScreenshot(eng::Engine& engine, const std::string& path) {
  // The list is made again: the last frame's may point at textures of a screen
  // that has been unloaded since.
  return renderer_->SavePng(engine.render().Build(), width_, height_, path, options_.headless && !options_.drawHeadless);
}

// Sleeps until the next frame is due. The deadline moves on by one period each time rather than
// restarting from now, so small delays even out. After enough still frames with no tween running
// it rests at a lower rate, and input ends that rest early.
void SdlPlatform::WaitForNextFrame(eng::Engine& engine) {
  const int fps = engine.targetFrameRate > 0 ? engine.targetFrameRate : 60;
  const Uint64 freq = SDL_GetPerformanceFrequency();
  // A minimised window runs at 10 frames a second at most, or slower if the target is lower.
  Uint64 period = freq / Uint64(minimized_ ? std::min(fps, 10) : fps);
  stillFrames_ = drewLastFrame_ ? 0 : stillFrames_ + 1;
  // Cleared here because Present can return before setting it; a frame that does so counts as
  // still.
  drewLastFrame_ = false;
  const bool resting = stillFrames_ >= kStillFramesBeforeRest && engine.tweens().Count() == 0;
  if (resting) {
    Uint64 rest = freq / Uint64(kRestingFrameRate);
    // A delayed call runs on the frame it falls due in.
    const eng::TimeState& t = engine.time();
    const double due = engine.scheduler().NextDue() - t.time;
    // The due time is in game seconds and the rest in real ones: a call due in 0.02 at time scale
    // 2 is 0.01 real seconds away. At scale 0 game time stands still, so no call can cut the rest
    // short.
    if (t.timeScale > 0 && due < double(rest) / double(freq) * t.timeScale)
      rest = Uint64(std::max(0.0, due / t.timeScale) * double(freq));
    // An overdue call brings the rest down to 0, but the frame rate still sets the shortest wait.
    period = std::max(period, rest);
  }
  Uint64 now = SDL_GetPerformanceCounter();
  // Four periods at 60 frames a second are about 67 ms; a longer stall restarts the schedule
  // instead of running the missed frames back to back.
  if (nextFrameAt_ == 0 || now > nextFrameAt_ + period * 4) nextFrameAt_ = now;  // fell far behind: no burst
  nextFrameAt_ += period;
  while (now < nextFrameAt_) {
    // Rounds down to whole milliseconds, so the sleep asked for never reaches past the deadline.
    Uint64 ms = (nextFrameAt_ - now) * 1000 / freq;
    if (ms == 0) break;  // under a millisecond left: close enough, never spin
    if (resting) {
      // Input wakes the window: the next frame comes now, and the frames after it
      // at the frame rate from here.
      if (SDL_WaitEventTimeout(nullptr, int(ms)) == 1) {
        // The null pointer leaves the event in SDL's queue for the next PumpEvents. Moving the
        // deadline to now makes the following wait count from the wake-up.
        nextFrameAt_ = SDL_GetPerformanceCounter();
        break;
      }
    } else {
      SDL_Delay(Uint32(ms));
    }
    now = SDL_GetPerformanceCounter();
  }
}

void SdlPlatform::StartAudio(eng::Engine& engine) {
  audioStarted_ = true;
  if (!options_.audio || options_.headless || audio_) return;
  audio_ = std::make_unique<SdlAudio>();
  // On failure audio_ goes back to null and the game stays silent; audioStarted_ keeps PumpEvents
  // from trying again.
  if (!audio_->Open(engine.audio())) audio_.reset();
}

}  // namespace platform
