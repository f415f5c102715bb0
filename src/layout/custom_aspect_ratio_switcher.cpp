/*
 * Sets the canvas scaler's blend from the screen's shape. Update compares the display with the
 * size last handled and calls Recalc only on a difference; Recalc looks up the canvas, stores the
 * size and applies the weight that Choose picks.
 */
#include "layout/custom_aspect_ratio_switcher.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/view/display.h"

namespace layout {

void CustomAspectRatioSwitcher::Awake() { FindCanvas(); }

void CustomAspectRatioSwitcher::Update() {
  const eng::Display& d = eng::Engine::Get().display();
  if (d.width() != lastScreenWidth || d.height() != lastScreenHeight) Recalc();
}

// Tries the object itself, then its ancestors, then a canvas found anywhere.
void CustomAspectRatioSwitcher::FindCanvas() {
  eng::Canvas* c = gameObject()->GetComponent<eng::Canvas>();
  if (!c && gameObject()->parent()) c = gameObject()->parent()->GetComponentInParent<eng::Canvas>();
  if (!c) c = eng::Engine::Get().FindObjectOfType<eng::Canvas>();
  myCanvas = c;
}

// Limits belong to the band nearer square, except that the very tall limit itself counts as Tall.
// With the default limits, 1080 x 1920 gives 0.5625, which is Tall, and exactly 1.0 is Squareish.
void CustomAspectRatioSwitcher::Choose(float r, std::string& mode, float& weight) const {
  if (r > wideAspectRatio) {
    if (r > veryWideAspectRatio) {
      mode = "VeryWide";
      weight = veryWideScaling;
    } else {
      mode = "Wide";
      weight = wideScaling;
    }
  } else if (r >= tallAspectRatio) {
    mode = "Squareish";
    weight = squareishScaling;
  } else if (r < veryTallAspectRatio) {
    mode = "VeryTall";
    weight = veryTallScaling;
  } else {
    mode = "Tall";
    weight = tallScaling;
  }
}

void CustomAspectRatioSwitcher::Recalc() {
  FindCanvas();
  eng::Canvas* canvas = myCanvas.get();
  // Returning before the size is stored makes Update try again on its next call.
  if (!canvas) {
    eng::log::Error("CustomAspectRatioSwitcher cannot find a Canvas to use");
    return;
  }
  const eng::Display& d = eng::Engine::Get().display();
  lastScreenWidth = d.width();
  lastScreenHeight = d.height();
  currentAspectRatio = float(d.width()) / float(d.height());
  float weight = 0;
  Choose(currentAspectRatio, currentScalingMode, weight);
  if (auto* scaler = canvas->gameObject()->GetComponent<eng::CanvasScaler>()) scaler->matchWidthOrHeight = weight;
}

}  // namespace layout
