/*
 * Awake takes the content's shape from the fitter, and Update compares the camera's aspect with it
 * whenever the resolution changes, switching the panel only if its state differs.
 */
#include "layout/pillar_box.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/ui/ratio_fitter.h"
#include "engine/view/camera.h"
#include "engine/view/display.h"

namespace layout {

void PillarBox::Awake() {
  if (auto* fitter = gameObject()->GetComponentInChildren<eng::AspectRatioFitter>(true))
    targetAspectRatio = fitter->aspectRatio;
}

void PillarBox::Update() {
  const eng::Display& d = eng::Engine::Get().display();
  const eng::Vec2 size{float(d.width()), float(d.height())};
  if (size.x == resolution.x && size.y == resolution.y) return;
  // Stored before the camera and panel are looked up, so a miss waits for the next change of size.
  resolution = size;
  eng::Camera* cam = eng::Camera::main();
  if (!cam) return;
  thisDeviceAspectRatio = cam->aspect();
  eng::GameObject* p = panel.get();
  if (!p) return;
  const bool show = thisDeviceAspectRatio >= targetAspectRatio;
  if (p->activeSelf() != show) p->SetActive(show);
}

}  // namespace layout
