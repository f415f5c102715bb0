/*
 * Turns the screen's size into one scale for the object, leaving its position alone. Update
 * compares the display with the size stored at the last fit and calls AdjustPositions, which gets
 * the free area in world units through the camera, measures the object at scale 1, lets StepDown
 * pick the scale and hands it to Apply. The stored size starts at 0, so the first Update on a real
 * screen fits too. FitWidthToScreen reuses the same helpers but reads only the width and needs no
 * ad area.
 */
#include "layout/fit_to_screen.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/view/camera.h"
#include "engine/view/display.h"

namespace layout {

namespace {

constexpr float kStep = 0.001f;
constexpr long long kMaxSteps = 10'000'001;

// An object without size gives infinity, so that side sets no limit; with both sides empty the
// scale ends at maxScaling.
float Ratio(float target, float mine) { return mine > 0 ? target / mine : std::numeric_limits<float>::infinity(); }

}  // namespace

template <typename Fits>
bool FitToScreen::StepDown(float start, float bound, Fits fits, float& k) {
  // Jump to just above the bound instead of walking there one step at a time.
  long long n = 0;
  // Stops a few steps short of the bound so that float rounding cannot skip a fitting value: from
  // 2 towards 1.5 the walk begins a few thousandths above 1.5. An infinite bound, or one above
  // start, begins at start itself.
  if (std::isfinite(bound) && bound < start) n = std::max(0LL, (long long)std::floor((start - bound) / kStep) - 2);
  for (; n <= kMaxSteps; ++n) {
    k = start - float(n) * kStep;
    if (fits(k)) return true;
  }
  return false;
}

void FitToScreen::Awake() {
  eng::Engine& e = eng::Engine::Get();
  FindCamera();
  if (!adAreaBoxCollider) {
    if (eng::GameObject* ad = e.Find("AdArea")) adAreaBoxCollider = ad->GetComponent<eng::BoxCollider2D>();
  }
}

void FitToScreen::FindCamera() {
  eng::Engine& e = eng::Engine::Get();
  if (!theCamera) {
    eng::Camera* cam = eng::Camera::main();
    if (cam && !cam->orthographic) {
      eng::GameObject* gui = e.Find("GUICamera");
      if (eng::Camera* g = gui ? gui->GetComponent<eng::Camera>() : nullptr) cam = g;
    }
    theCamera = cam;
  }
}

void FitToScreen::Update() {
  const eng::Display& d = eng::Engine::Get().display();
  if (float(d.width()) != lastScreenWidth || float(d.height()) != lastScreenHeight) AdjustPositions();
}

void FitToScreen::Measure(float& width, float& height) {
  // Has to come before the measuring, or each refit would build on the scale of the last one. It
  // also means that a failed fit leaves the object at scale 1.
  gameObject()->transform().SetLocalScale({1, 1, 1});
  width = height = 0;
  eng::Collider* c = nullptr;
  if (eng::GameObject* fb = gameObject()->FindChild("FitBounds")) c = fb->GetComponent<eng::BoxCollider2D>();
  if (!c) c = gameObject()->GetComponent<eng::BoxCollider2D>();
  if (!c) c = gameObject()->GetComponent<eng::Collider>();
  if (!c) return;
  // Measured switched on, and left as it was found.
  const bool wasEnabled = c->enabled();
  c->SetEnabled(true);
  const eng::Vec3 size = c->bounds().size();
  c->SetEnabled(wasEnabled);
  width = size.x;
  height = size.y;
}

void FitToScreen::Apply(float k) { gameObject()->transform().SetLocalScale({k, k, 1}); }

void FitToScreen::AdjustPositions() {
  const eng::Display& d = eng::Engine::Get().display();
  // Stored before the early returns below, so a fit that is given up is not tried again every
  // frame.
  lastScreenWidth = float(d.width());
  lastScreenHeight = float(d.height());
  FindCamera();
  eng::Camera* cam = theCamera.get();
  if (!cam) return;
  const eng::Rect safe = d.safeArea();
  // Only the difference b - a is used, so going from 0 to safe.width gives the safe width wherever
  // the safe area begins.
  const float a = cam->ScreenToWorldPoint({0, safe.yMax(), 0}).x;
  const float b = cam->ScreenToWorldPoint({safe.width, safe.yMax(), 0}).x;
  const float top = cam->ScreenToWorldPoint({safe.xMax(), safe.yMax(), 0}).y;
  const float bottom = cam->ScreenToWorldPoint({safe.xMax(), safe.yMin(), 0}).y;
  eng::BoxCollider2D* ad = adAreaBoxCollider.get();
  // Without the ad area there is nothing to fit above: keep the scale until the
  // next change of size.
  if (!ad) return;
  const float targetWidth = b - a;
  const float targetHeight = top - ad->bounds().size().y - bottom;
  float w = 0, h = 0;
  Measure(w, h);
  // Starts from the roomier side and steps down to the tighter one. An area of 10 x 6 and an
  // object of 5 x 4 give ratios 2 and 1.5, so the scale ends just under 1.5; ratios of 3 and 4 end
  // at a maxScaling of 2.
  const float start = std::min(maxScaling, std::max(Ratio(targetWidth, w), Ratio(targetHeight, h)));
  float k = 1;
  if (!StepDown(start, std::min(Ratio(targetWidth, w), Ratio(targetHeight, h)),
                [&](float s) { return s * w < targetWidth && s * h < targetHeight; }, k)) {
    eng::log::Warn("FitToScreen::AdjustPositions \"{}\" cannot fit a {} x {} area; left at scale 1", gameObject()->name(),
                   targetWidth, targetHeight);
    return;
  }
  Apply(k);
}

void FitWidthToScreen::Awake() { FitToScreen::Awake(); }

void FitWidthToScreen::Update() {
  if (float(eng::Engine::Get().display().width()) != lastScreenWidth) AdjustPositions();
}

void FitWidthToScreen::AdjustPositions() {
  const eng::Display& d = eng::Engine::Get().display();
  lastScreenWidth = float(d.width());
  FindCamera();
  eng::Camera* cam = theCamera.get();
  if (!cam) return;
  const float top = float(d.height());
  const float targetWidth =
      cam->ScreenToWorldPoint({float(d.width()), top, 0}).x - cam->ScreenToWorldPoint({0, top, 0}).x;
  float w = 0, h = 0;
  Measure(w, h);
  // Begins slightly above the exact ratio, since the test is strict: a ratio of 1.25 ends just
  // below 1.25.
  const float start = std::min(Ratio(targetWidth, w) + 0.01f, maxScaling);
  float k = 1;
  if (!StepDown(start, Ratio(targetWidth, w), [&](float s) { return s * w < targetWidth; }, k)) {
    eng::log::Warn("FitWidthToScreen::AdjustPositions \"{}\" cannot fit a width of {}; left at scale 1",
                   gameObject()->name(), targetWidth);
    return;
  }
  Apply(k);
}

}  // namespace layout
