/*
 * Swell and Shrink start each other when their tweens complete, so the pulse needs no Update and
 * one full beat takes 1.6 seconds.
 */
#include "ui/pulsation_script.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/tween/tween.h"

namespace ui {

void PulsationScript::Awake() { originalScale = transform().localScale(); }

void PulsationScript::Start() {
  Invoke("StartPulse", float(eng::Random::RangeInclusive(0, 2)), [this] { StartPulse(); });
}

void PulsationScript::StartPulse() { Swell(); }

void PulsationScript::Swell() {
  const eng::Vec3 o = originalScale;
  // Growth is added, not multiplied: a scale of 1 swells to 1.5 and a scale of 2 to 2.5.
  eng::Tween::ScaleXY(gameObject(), {o.x + kGrowth, o.y + kGrowth}, kHalfBeatSeconds).SetOnComplete([this] {
    Shrink();
  });
}

void PulsationScript::Shrink() {
  eng::Tween::ScaleXY(gameObject(), {originalScale.x, originalScale.y}, kHalfBeatSeconds).SetOnComplete([this] {
    Swell();
  });
}

}  // namespace ui
