#pragma once
// "GameplayGUI", the interface every board screen creates: the GUI camera, the
// top bar with its stats and buttons, the paused text, and the options,
// end-of-level, lost-level and tutorial dialogs.
namespace eng {
class Engine;
class GameObject;
}  // namespace eng

namespace content::board {

inline constexpr const char* kGameplayGui = "GameplayGUI";
// The top bar's height in the GUI camera's world units.
inline constexpr float kTopBarHeight = 4;

void RegisterGameplayGui(eng::Engine& engine);
eng::GameObject* BuildGameplayGui(eng::Engine& engine);
// The GUI camera and the top bar under it (the template's first part; tests of
// the bar use it alone).
eng::GameObject* BuildTopBar(eng::Engine& engine, eng::GameObject* parent = nullptr);

}  // namespace content::board
