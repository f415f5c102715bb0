#pragma once
// "Widgets": a developer screen with one of each button variant, neighbour lists
// for keyboard and controller focus, a dialog that opens with and without its
// animation, and an immediate-mode GUI button. No screen of the game leads here;
// start it with --scene Widgets.
namespace eng {
class Engine;
}

namespace content::screens {

void RegisterWidgetsScreen(eng::Engine& engine);

}  // namespace content::screens
