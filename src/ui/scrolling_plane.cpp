#include "ui/scrolling_plane.h"

#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/prefs/prefs.h"
#include "engine/tween/tween.h"

namespace ui {

void ScrollingPlane::Start() {
  PassThroughPlane::Start();
  v3TopPos = transform().position();
  // A scroll position kept from an earlier visit (nothing in the game stores one).
  // A damaged or hand-edited value is brought inside the plane's limits: NaN or a
  // far-off y would leave the buttons on it where no pointer can reach them.
  auto* box = gameObject()->GetComponent<eng::BoxCollider>();
  const float y = plane_motion::StoredScrollY(eng::PlayerPrefs::GetFloat("lastWorldSelectScrollYPos", 0), v3TopPos.y,
                                              BottomBarY(), box ? box->bounds().extents.y * 2 : 0);
  if (y != 0) eng::Tween::MoveY(gameObject(), y, 0.5f).SetEase(eng::Ease::OutBack);
}

float ScrollingPlane::BottomBarY() const {
  return bottomBar ? bottomBar->transform().position().y : std::numeric_limits<float>::max();
}

void ScrollingPlane::OnPointerDown() {
  bTranslating = false;
  v3StartPos = v3LastPos = HitPoint();
  fStartTime = eng::Time::time();
}

void ScrollingPlane::OnPointerDrag() {
  const eng::Vec3 hit = HitPoint();
  eng::Transform& t = transform();
  t.SetPosition(t.position() + eng::Vec3{0, hit.y - v3LastPos.y, 0});
  v3LastPos.y = hit.y;
}

void ScrollingPlane::OnPointerUp() {
  const float y = HitPoint().y;
  const float held = eng::Time::time() - fStartTime;
  // The average speed of the whole press, as a distance per frame; a press and
  // release in the same instant has no speed.
  v3Delta.y = held > 0 ? eng::Time::deltaTime() * (y - v3StartPos.y) / held : 0;
  mousePosDiff = v3Delta.y;
  bTranslating = true;
}

void ScrollingPlane::Update() {
  if (!bTranslating) return;
  auto* box = gameObject()->GetComponent<eng::BoxCollider>();
  const float height = box ? box->bounds().extents.y * 2 : 0;
  const float barY = BottomBarY();
  plane_motion::Glide g{mousePosDiff, true};
  eng::Vec3 p = transform().position();
  p.y = plane_motion::GlideStep(p.y, g, v3TopPos.y, barY, height);
  transform().SetPosition(p);
  mousePosDiff = g.speed;
  bTranslating = g.gliding;
}

}  // namespace ui
