#pragma once
// Ctrl+Q leaves the game from any screen, as the title screen's exit button does:
// the preferences are saved first.
namespace layout {

class QuitShortcut {
 public:
  // Once a frame, after the input is in.
  static void Check();
};

}  // namespace layout
