#pragma once
#include <SDL.h>

#include "engine/input/key.h"

namespace platform {

eng::Key KeyFromSdl(SDL_Keycode k);
// eng::PadButton as an int, or -1 for a button the game does not use.
int PadButtonFromSdl(Uint8 button);

}  // namespace platform
