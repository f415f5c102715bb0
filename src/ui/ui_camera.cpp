/*
 * Picks the camera that draws an object by testing the object's layer against the culling masks of
 * active cameras.
 */
#include "ui/ui_camera.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/render/renderers.h"
#include "engine/view/camera.h"

namespace ui {
namespace {

bool FindLayer(const eng::GameObject* o, int& layer) {
  // A collider wins over a renderer on the same object, and both win over the children, searched
  // depth first.
  if (auto* c = o->GetComponent<eng::Collider>()) {
    layer = c->layer;
    return true;
  }
  if (auto* r = o->GetComponent<eng::Renderer>()) {
    layer = r->layer;
    return true;
  }
  for (auto& ch : o->children())
    if (FindLayer(ch.get(), layer)) return true;
  return false;
}

}  // namespace

eng::Camera* CameraShowing(const eng::GameObject* o) {
  int layer = 0;
  // Layer 5 tests bit 1u << 5, or 32; a shift outside 0 to 31 would be undefined.
  if (o && FindLayer(o, layer) && layer >= 0 && layer < 32) {
    auto cams = eng::Engine::Get().cameras().ByDepth();
    for (auto it = cams.rbegin(); it != cams.rend(); ++it)
      if ((*it)->isActiveAndEnabled() && (unsigned((*it)->cullingMask) & (1u << unsigned(layer)))) return *it;
  }
  return eng::Camera::main();
}

}  // namespace ui
