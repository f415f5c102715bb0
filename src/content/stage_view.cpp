/*
 * Refits the camera each time the camera fitter's resize message arrives. Place works in pixels
 * first, finding the band of the safe area left under the bar, then turns that band into a view
 * size and a camera position in world units. It only ever enlarges the view, so whatever width the
 * fitter made room for stays visible. FitCameraToStage wires a camera, a measuring box and a
 * StageView together, while RefitOnResize passes the same message on to the screen fitters of its
 * own object.
 */
#include "content/stage_view.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/view/camera.h"
#include "engine/physics/box_collider.h"
#include "engine/view/display.h"
#include "layout/fit_camera_to_target.h"
#include "layout/fit_to_screen.h"

namespace content {

StageView::StageView() {
  HandleMessage(layout::FitCameraToTarget::kResizeMessage, [this](const eng::Value&) { Place(); });
}

void StageView::Place() {
  eng::Camera* cam = gameObject()->GetComponent<eng::Camera>();
  if (!cam || !cam->orthographic) return;
  const eng::Display& d = eng::Engine::Get().display();
  const float W = float(d.width()), H = float(d.height());
  const eng::Rect safe = d.safeArea();
  // Looked up again on each Place until the bar's object exists and has a camera; until then
  // nothing is reserved.
  if (!barCamera && !barCameraName.empty())
    if (eng::GameObject* o = eng::Engine::Get().Find(barCameraName)) barCamera = o->GetComponent<eng::Camera>();
  float reserve = 0;  // pixels at the safe top kept for the bar
  // The bar camera's view is 2 * orthographicSize units tall, so a bar of height 1 at size 5 on a
  // 1080 pixel screen reserves 108 pixels.
  if (eng::Camera* bar = barCamera.get(); bar && bar->orthographicSize > 0)
    reserve = barHeight / (2 * bar->orthographicSize) * H;
  // At least one pixel of band is kept, so the division below never meets zero or a negative
  // height.
  const float usableBottom = safe.yMin(), usableTop = std::max(usableBottom + 1, safe.yMax() - reserve);
  // Tall enough for the stage between the bar and the safe bottom.
  const float needed = stage.height * H / (2 * (usableTop - usableBottom));
  if (cam->orthographicSize < needed) cam->orthographicSize = needed;
  const float unitsPerPixel = 2 * cam->orthographicSize / H;
  eng::Vec3 p = cam->transform().position();
  // The camera moves against the offset: a safe centre right of the screen's centre sends it left,
  // and the stage appears further right.
  p.x = stage.center().x - (safe.center().x - W / 2) * unitsPerPixel;
  // The stage's centre on the middle of the usable band, or its bottom lifted off
  // the safe bottom by at most thumbLift of the view.
  p.y = stage.center().y - ((usableTop + usableBottom) / 2 - H / 2) * unitsPerPixel;
  const float spare = (usableTop - usableBottom) * unitsPerPixel - stage.height;
  if (thumbLift > 0 && spare > 0) {
    // Half the spare height is the centred position, so the lift never carries the stage above the
    // middle.
    const float lift = std::min(spare / 2, thumbLift * 2 * cam->orthographicSize);
    p.y = stage.yMin() - lift + (H / 2 - usableBottom) * unitsPerPixel;
  }
  cam->transform().SetPosition(p);
  if (eng::GameObject* b = backdrop.get()) {
    const eng::Vec3 at = b->transform().position();
    b->transform().SetPosition({p.x, p.y, at.z});
  }
}

RefitOnResize::RefitOnResize() {
  HandleMessage(layout::FitCameraToTarget::kResizeMessage, [this](const eng::Value&) {
    for (layout::FitToScreen* f : gameObject()->GetComponents<layout::FitToScreen>()) f->AdjustPositions();
  });
}

StageView* FitCameraToStage(eng::Camera* cam, eng::GameObject* bounds, const eng::Rect& stage) {
  auto* box = bounds->AddComponent<eng::BoxCollider2D>();
  box->size = {stage.width / 2, stage.height / 2};
  box->SetEnabled(false);
  eng::GameObject* camObj = cam->gameObject();
  auto* fit = camObj->AddComponent<layout::FitCameraToTarget>();
  fit->targetCamera = cam;
  fit->targetBounds = bounds;
  fit->shouldSendMessages = true;
  fit->keepInsideSafeArea = true;
  auto* view = camObj->AddComponent<StageView>();
  view->stage = stage;
  return view;
}

}  // namespace content
