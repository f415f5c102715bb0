#pragma once
// The game reads no typed text, yet SDL opens the X input method as it starts, and
// libX11's own input method then parses the locale's whole compose table (half a
// megabyte for the UTF-8 locales) before the first frame can be shown: about half
// of the game thread's work up to it. The game points that table at an empty file
// for itself, unless the player named one; the programs it starts (the browser,
// through the desktop's opener) get the environment as it was.
#include <vector>

namespace platform {

// Call first thing in main, before any thread starts: it changes the environment.
void SkipComposeTable();
// The environment for a program the game starts: the game's own, less what
// SkipComposeTable put there. Null-terminated; valid until the environment changes.
std::vector<char*> ChildEnvironment();

}  // namespace platform
