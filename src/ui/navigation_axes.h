#pragma once
// Where the player pushes the focus, read the same way on every screen and on the
// board: the arrow keys (and WASD) or the controller's left stick, and its d-pad,
// which speaks over them while it is pressed. Each axis from -1 to 1, y up.

namespace ui {

struct NavigationAxes {
  float x = 0;
  float y = 0;
  static NavigationAxes Read();
};

}  // namespace ui
