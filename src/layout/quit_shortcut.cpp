/*
 * Reads the keys on each call and hands Ctrl+Q to Util::CustomApplicationQuit, doing nothing
 * without a current engine.
 */
#include "layout/quit_shortcut.h"

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "layout/util.h"

namespace layout {

void QuitShortcut::Check() {
  eng::Engine* e = eng::Engine::Current();
  if (!e) return;
  const eng::Input& in = e->input();
  const bool ctrl = in.GetKey(eng::Key::LeftControl) || in.GetKey(eng::Key::RightControl);
  // Ctrl may be held, but Q must go down on this frame, so holding both asks once.
  if (!ctrl || !in.GetKeyDown(eng::Key::Q)) return;
  eng::log::Info("QuitShortcut::Check Ctrl+Q: leaving the game");
  Util::CustomApplicationQuit();
}

}  // namespace layout
