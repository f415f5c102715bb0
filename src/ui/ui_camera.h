#pragma once
// Which camera shows a piece of interface: screens draw their buttons and dialogs
// on an interface camera over the board, told apart by layers.
namespace eng {
class Camera;
class GameObject;
}  // namespace eng

namespace ui {

// The highest camera whose culling mask takes the layer of the object's collider
// or of the first renderer in its tree; the main camera when none does.
eng::Camera* CameraShowing(const eng::GameObject* o);

}  // namespace ui
