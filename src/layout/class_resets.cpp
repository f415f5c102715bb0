#include "layout/class_resets.h"

#include "engine/core/engine.h"
#include "layout/debug_new.h"
#include "layout/quit_shortcut.h"
#include "layout/util.h"

namespace layout {

void RegisterClassResets(eng::Engine& engine) {
  engine.AddClassReset(&Util::ResetClassState);
  // Touch mode follows the device used last on every screen and dialog, not only
  // where a scene holds a Util.
  engine.inputRead.Subscribe(&Util::FollowInputDevice);
  engine.AddClassReset(&DebugNEW::ResetClassState);
  // Ctrl+Q leaves the game from every screen.
  engine.inputRead.Subscribe(&QuitShortcut::Check);
}

}  // namespace layout
