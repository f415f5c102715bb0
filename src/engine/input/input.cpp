#include "engine/input/input.h"
namespace eng {
void Input::BeginFrame() {}
}  // namespace eng
