/*
 * Writes a board's time and score and fits the strip to the display's safe area as "GUICamera"
 * sees it. Awake finds the parts; Start, the resize message and a size change noticed by Update
 * all lead to AdjustPositions. A new score starts a cycle: ZoomInScore sets a looping tween and a
 * colour, then schedules ZoomOutScore to end both.
 */
#include "screens/top_bar.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/text_mesh.h"
#include "engine/tween/tween.h"
#include "engine/view/camera.h"
#include "engine/view/display.h"
#include "game/game_event_manager.h"
#include "layout/util.h"

namespace screens {

namespace {

constexpr eng::Color kZoomColor{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

// A missing bar, child or text component gives null, which the callers accept.
eng::TextMesh* TextOf(eng::GameObject* bar, const char* path) {
  eng::GameObject* o = bar ? bar->FindChild(path) : nullptr;
  return o ? o->GetComponent<eng::TextMesh>() : nullptr;
}

void SetTextColor(eng::TextMesh* t, eng::Color c) {
  if (t && t->material()) t->material()->SetColor("_Color", c);
}

}  // namespace

std::string TopBar::TimeText(float timeInSeconds) {
  // Both parts are rounded down, so 59.9 stays "00:59" and doesn't turn into 60 seconds. 125.9
  // gives 2 minutes and 5.9 seconds left over, written "02:05".
  const long long minutes = static_cast<long long>(std::floor(timeInSeconds / 60));
  const long long seconds = static_cast<long long>(std::floor(timeInSeconds - float(minutes) * 60));
  return fmt::format("{:02d}:{:02d}", minutes, seconds);
}

std::string TopBar::ScoreText(int score) {
  // The sign is written apart so that five digits remain: -42 gives "-00042". Widening before the
  // negation matters for the lowest int, whose positive value doesn't fit in an int.
  return score < 0 ? fmt::format("-{:05d}", -static_cast<long long>(score)) : fmt::format("{:05d}", score);
}

void TopBar::Awake() {
  eng::GameObject* bar = eng::Engine::Get().Find("TopBar");
  topBar = bar;
  timeTextMesh = TextOf(bar, "TimeStat/TimeStatText");
  scoreTextMesh = TextOf(bar, "ScoreStat/ScoreStatText");
  // Taken before any zoom has run. Both zoom steps work from this scale and not the current one,
  // so quick score changes don't make the text grow bit by bit.
  if (eng::TextMesh* s = scoreTextMesh.get()) scoreTextMeshOriginalScale = s->transform().localScale();
  HandleMessage("OnFitCameraToTargetResizeEvent", [this](const eng::Value&) { AdjustPositions(); });
}

void TopBar::Start() {
  AdjustPositions();
  game::GameEventManager::TriggerObjectStartedEvent(gameObject());
}

void TopBar::Update() {
  const eng::Display& d = eng::Engine::Get().display();
  if (d.width() != lastScreenWidth || d.height() != lastScreenHeight) AdjustPositions();
}

void TopBar::SetTime(float timeInSeconds) {
  if (eng::TextMesh* t = timeTextMesh.get()) t->text = TimeText(timeInSeconds);
}

void TopBar::SetScore(int score) {
  eng::TextMesh* s = scoreTextMesh.get();
  if (!s) return;
  s->text = ScoreText(score);
  ZoomInScore();
}

void TopBar::ZoomInScore() {
  eng::TextMesh* s = scoreTextMesh.get();
  if (!s) return;
  eng::Tween::StopAll(s->gameObject());
  const eng::Vec3 o = scoreTextMeshOriginalScale;
  // The loop has no end of its own. In the 0.75 seconds before ZoomOutScore it runs three legs of
  // 0.25, out, back and out, so the text is near its largest when the last short tween brings it
  // home.
  eng::Tween::ScaleXY(s->gameObject(), {o.x * 1.05f, o.y * 1.05f}, kZoomSeconds).SetLoopPingPong();
  SetTextColor(s, kZoomColor);
  Invoke("ZoomOutScore", kZoomHoldSeconds, [this] { ZoomOutScore(); });
}

void TopBar::ZoomOutScore() {
  eng::TextMesh* s = scoreTextMesh.get();
  if (!s) return;
  eng::Tween::StopAll(s->gameObject());
  SetTextColor(s, eng::Color::White());
  eng::Tween::Scale(s->gameObject(), scoreTextMeshOriginalScale, kUnzoomSeconds);
}

void TopBar::AdjustPositions() {
  eng::Engine& e = eng::Engine::Get();
  const eng::Display& d = e.display();
  // Recorded before the early return below, so a missing bar or camera doesn't make Update try
  // again on each frame at the same size.
  lastScreenWidth = d.width();
  lastScreenHeight = d.height();
  eng::GameObject* bar = topBar.get();
  eng::GameObject* camObj = e.Find("GUICamera");
  eng::Camera* cam = camObj ? camObj->GetComponent<eng::Camera>() : nullptr;
  if (!bar || !cam) return;

  const float margin = layout::Util::isTV() ? 1.5f : 3.0f;
  const eng::Rect safe = d.safeArea();
  float left = safe.xMin(), right = safe.xMax();
  // Too wide an area is narrowed about its middle: 1200 by 200 at a limit of 5.75 leaves 1150,
  // from 25 to 1175.
  if (safe.height > 0 && safe.width / safe.height > widestAspectRatio) {
    const float width = safe.height * widestAspectRatio, mid = (left + right) / 2;
    left = mid - width / 2;
    right = mid + width / 2;
  }
  // The distance from the camera to the bar, so that the edges are converted at the bar's own
  // depth.
  const float depth = bar->transform().position().z - cam->transform().position().z;
  const float top = safe.yMax();
  const eng::Vec3 centre = cam->ScreenToWorldPoint({(left + right) / 2, top, depth});
  const eng::Vec3 leftTop = cam->ScreenToWorldPoint({left, top, depth});
  const eng::Vec3 rightTop = cam->ScreenToWorldPoint({right, top, depth});

  auto place = [](eng::GameObject* o, float x) {
    eng::Vec3 p = o->transform().localPosition();
    o->transform().SetLocalPosition({x, p.y, 1});
  };
  if (eng::GameObject* t = bar->FindChild("TimeStat")) {
    place(t, centre.x);
    if (auto* c = t->GetComponent<eng::BoxCollider2D>()) c->SetEnabled(false);
  }
  if (eng::GameObject* s = bar->FindChild("ScoreStat")) {
    auto* c = s->GetComponent<eng::BoxCollider2D>();
    // With a collider 10 wide and a margin of 3, the score lies 3 + 15 = 18 left of the right
    // edge. The width is read before the collider is switched off.
    place(s, rightTop.x - margin - 1.5f * (c ? c->size.x : 0));
    if (c) c->SetEnabled(false);
  }
  if (eng::GameObject* b = bar->FindChild("OptionsButton")) place(b, margin + leftTop.x * b->transform().localScale().x);
  if (eng::GameObject* b = bar->FindChild("UndoButton")) {
    // The button may carry a 2D or a 3D collider; with neither, the width is 0 and its centre
    // falls on the right edge.
    float w = 0;
    if (auto* c = b->GetComponent<eng::BoxCollider2D>())
      w = c->size.x;
    else if (auto* c3 = b->GetComponent<eng::BoxCollider>())
      w = c3->size.x;
    place(b, rightTop.x - w * b->transform().localScale().x);
  }
  const auto* barCollider = bar->GetComponent<eng::BoxCollider2D>();
  const float half = barCollider ? barCollider->size.y / 2 : 0;
  eng::Vec3 p = bar->transform().position();
  // centre.y is the top of the safe area, so lowering the bar by half its height brings its upper
  // edge there.
  bar->transform().SetPosition({p.x, centre.y - half, p.z});
}

}  // namespace screens
