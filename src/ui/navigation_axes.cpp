/*
 * Merges two input readings into one pair of axes.
 */
#include "ui/navigation_axes.h"

#include "engine/input/input.h"

namespace ui {

NavigationAxes NavigationAxes::Read() {
  using eng::InputQuery;
  NavigationAxes a{InputQuery::GetAxisRaw("Horizontal"), InputQuery::GetAxisRaw("Vertical")};
  // A zero here leaves the first reading in place, so x and y can come from different sources.
  if (const float x = InputQuery::GetAxisRaw("JoystickXAxis"); x != 0) a.x = x;
  if (const float y = InputQuery::GetAxisRaw("JoystickYAxis"); y != 0) a.y = y;
  return a;
}

}  // namespace ui
