#pragma once
// Keyboard keys and controller buttons, with the names scripts and the automation
// driver use for them ("Escape", "Return", "UpArrow", "A", "JoystickButton1", ...).
#include <string_view>

namespace eng {

enum class Key : int {
  None = 0,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  Return, KeypadEnter, Escape, Space, Backspace, Tab, Menu, Home,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  // Controller buttons by number: 0 A, 1 B, 2 X, 3 Y (see PadButton for the rest).
  JoystickButton0, JoystickButton1, JoystickButton2, JoystickButton3, JoystickButton4,
  JoystickButton5, JoystickButton6, JoystickButton7, JoystickButton8, JoystickButton9,
  Count
};

constexpr int kKeyCount = static_cast<int>(Key::Count);

// The controller's buttons as the platform reports them. Those with a number also
// read as Key::JoystickButtonN; Start is the "JoystickButtonClick" button.
enum class PadButton : int {
  A = 0, B = 1, X = 2, Y = 3,
  LeftShoulder = 4, RightShoulder = 5, Back = 6, Start = 7, LeftStick = 8, RightStick = 9,
  Guide, DpadUp, DpadDown, DpadLeft, DpadRight,
  Count
};

constexpr Key JoystickButton(int n) {
  return n >= 0 && n <= 9 ? static_cast<Key>(static_cast<int>(Key::JoystickButton0) + n) : Key::None;
}

// Canonical name of a key ("UpArrow"); "None" for Key::None or out of range.
std::string_view KeyName(Key k);
// Case-insensitive; also takes a few short forms ("Enter", "Esc", "Up", "0").
// Key::None when the name is unknown.
Key KeyFromName(std::string_view name);

}  // namespace eng
