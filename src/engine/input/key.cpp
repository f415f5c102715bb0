/*
 * Converts between key codes and their text names. KeyName indexes a table by code; KeyFromName
 * searches that table, then the aliases, then single digits, and answers None when nothing fits.
 * Aliases are only read, so "Esc" is accepted but the name given back is "Escape".
 */
#include "engine/input/key.h"

#include <iterator>

namespace eng {
namespace {

// Entries must stand in the order of the Key values, since the position is the code.
constexpr std::string_view kNames[] = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "Return", "KeypadEnter", "Escape", "Space", "Backspace", "Tab", "Menu", "Home",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "JoystickButton0", "JoystickButton1", "JoystickButton2", "JoystickButton3", "JoystickButton4",
    "JoystickButton5", "JoystickButton6", "JoystickButton7", "JoystickButton8", "JoystickButton9",
};
// This catches a missing or extra name, but not two names in swapped places.
static_assert(std::size(kNames) == size_t(kKeyCount), "every key needs a name");

struct Alias {
  std::string_view name;
  Key key;
};
constexpr Alias kAliases[] = {
    {"Enter", Key::Return}, {"Esc", Key::Escape},      {"Up", Key::UpArrow},
    {"Down", Key::DownArrow}, {"Left", Key::LeftArrow}, {"Right", Key::RightArrow},
    {"Back", Key::Backspace}, {"Ctrl", Key::LeftControl}, {"Shift", Key::LeftShift},
    {"Alt", Key::LeftAlt},
};

// Folds only ASCII letters, so the result does not depend on the locale.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

}  // namespace

std::string_view KeyName(Key k) {
  int i = static_cast<int>(k);
  // Out-of-range codes read as "None", which keeps the index inside the table.
  return i > 0 && i < kKeyCount ? kNames[size_t(i)] : kNames[0];
}

Key KeyFromName(std::string_view name) {
  for (int i = 1; i < kKeyCount; ++i)
    if (EqualsIgnoreCase(kNames[size_t(i)], name)) return static_cast<Key>(i);
  for (const Alias& a : kAliases)
    if (EqualsIgnoreCase(a.name, name)) return a.key;
  // "7" becomes Alpha0 + 7, which is Alpha7; this relies on the ten digit keys having consecutive
  // codes.
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
    return static_cast<Key>(static_cast<int>(Key::Alpha0) + (name[0] - '0'));
  return Key::None;
}

}  // namespace eng
