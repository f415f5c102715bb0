/*
 * Translates SDL key codes and controller buttons to the engine's and back. The forward functions
 * hold the mapping; the reverse ones search by calling them, so a changed mapping is followed both
 * ways, except that a newly named key must also join the list in SdlFromKey.
 */
#include "platform/sdl/sdl_keys.h"

namespace platform {

eng::Key KeyFromSdl(SDL_Keycode k) {
  using eng::Key;
  // Ranges map by offset, so the engine's letters, digits and function keys must be consecutive
  // and in SDL's order: SDLK_c is 2 past SDLK_a and gives Key::A + 2.
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_UP: return Key::UpArrow;
    case SDLK_DOWN: return Key::DownArrow;
    case SDLK_LEFT: return Key::LeftArrow;
    case SDLK_RIGHT: return Key::RightArrow;
    case SDLK_RETURN: return Key::Return;
    case SDLK_KP_ENTER: return Key::KeypadEnter;
    case SDLK_ESCAPE: return Key::Escape;
    case SDLK_AC_BACK: return Key::Escape;  // Android's back key
    case SDLK_SPACE: return Key::Space;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_TAB: return Key::Tab;
    case SDLK_MENU: return Key::Menu;
    case SDLK_APPLICATION: return Key::Menu;
    case SDLK_HOME: return Key::Home;
    case SDLK_AC_HOME: return Key::Home;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftControl;
    case SDLK_RCTRL: return Key::RightControl;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_RALT: return Key::RightAlt;
    // Callers take None as a key to ignore.
    default: return Key::None;
  }
}

int PadButtonFromSdl(Uint8 b) {
  using eng::PadButton;
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return int(PadButton::A);
    case SDL_CONTROLLER_BUTTON_B: return int(PadButton::B);
    case SDL_CONTROLLER_BUTTON_X: return int(PadButton::X);
    case SDL_CONTROLLER_BUTTON_Y: return int(PadButton::Y);
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return int(PadButton::LeftShoulder);
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return int(PadButton::RightShoulder);
    case SDL_CONTROLLER_BUTTON_BACK: return int(PadButton::Back);
    case SDL_CONTROLLER_BUTTON_START: return int(PadButton::Start);
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return int(PadButton::LeftStick);
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return int(PadButton::RightStick);
    case SDL_CONTROLLER_BUTTON_GUIDE: return int(PadButton::Guide);
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return int(PadButton::DpadUp);
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return int(PadButton::DpadDown);
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return int(PadButton::DpadLeft);
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return int(PadButton::DpadRight);
    // No engine button is negative here, so callers can test for b >= 0.
    default: return -1;
  }
}

SDL_Keycode SdlFromKey(eng::Key key) {
  // One table, read backwards: the first SDL key that reads as `key`.
  static constexpr SDL_Keycode kNamed[] = {
      SDLK_UP,        SDLK_DOWN,   SDLK_LEFT,   SDLK_RIGHT,  SDLK_RETURN, SDLK_KP_ENTER, SDLK_ESCAPE,
      SDLK_SPACE,     SDLK_BACKSPACE, SDLK_TAB, SDLK_MENU,   SDLK_HOME,   SDLK_LSHIFT,   SDLK_RSHIFT,
      SDLK_LCTRL,     SDLK_RCTRL,  SDLK_LALT,   SDLK_RALT};
  // Each step tries a candidate through KeyFromSdl, a short scan that needs no second table.
  for (SDL_Keycode k = SDLK_a; k <= SDLK_z; ++k)
    if (KeyFromSdl(k) == key) return k;
  for (SDL_Keycode k = SDLK_0; k <= SDLK_9; ++k)
    if (KeyFromSdl(k) == key) return k;
  for (SDL_Keycode k = SDLK_F1; k <= SDLK_F12; ++k)
    if (KeyFromSdl(k) == key) return k;
  // Where two SDL keys read as one engine key, only one is listed: Escape gives SDLK_ESCAPE and
  // not SDLK_AC_BACK, Menu gives SDLK_MENU, Home gives SDLK_HOME.
  for (SDL_Keycode k : kNamed)
    if (KeyFromSdl(k) == key) return k;
  return SDLK_UNKNOWN;
}

int SdlFromPadButton(eng::PadButton button) {
  // Unmapped SDL buttons read as -1, which matches no button that has a mapping, so the scan
  // passes over them.
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
    if (PadButtonFromSdl(Uint8(b)) == int(button)) return b;
  return -1;
}

}  // namespace platform
