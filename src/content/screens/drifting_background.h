#pragma once
// Decorative layers that drift slowly behind a screen: lamp light, a band of thin
// clouds and a few falling leaves behind the menus, faint light alone over the
// board's table. They span the area "GameBgrBounds", which follows the main
// camera's view, so they cover the window at any shape and while it is resized.
namespace eng {
class Engine;
class GameObject;
}  // namespace eng

namespace content::screens {

enum class DriftLook {
  Menu,   // light, clouds and leaves
  Table,  // faint light only, so that nothing pulls the eye from the cards
};

// Adds "GameBgrBounds" and the layers, the farthest at z = `farZ` and each further
// one a unit nearer. Call it once the screen's main camera is framed.
eng::GameObject* AddDriftingBackground(eng::Engine& engine, DriftLook look, float farZ);
// Just in front of the menus' felt backdrop.
inline constexpr float kMenuDriftZ = 45;

}  // namespace content::screens
