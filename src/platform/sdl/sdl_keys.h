#pragma once
#include <SDL.h>

#include "engine/input/key.h"

namespace platform {

eng::Key KeyFromSdl(SDL_Keycode k);
// eng::PadButton as an int, or -1 for a button the game does not use.
int PadButtonFromSdl(Uint8 button);
// The other way, for input sent through SDL's own queue: SDLK_UNKNOWN, or -1, for
// keys and buttons SDL does not report as such.
SDL_Keycode SdlFromKey(eng::Key key);
int SdlFromPadButton(eng::PadButton button);

}  // namespace platform
