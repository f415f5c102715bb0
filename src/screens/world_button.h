#pragma once
// One world on the world selection: its best score, its games played and share
// won, a lock when it cannot be played, and a fading focus ring. Chosen, it
// remembers the world's board screen and goes on to the card-set selection. A
// locked button opens after 25 clicks, unlocking every world up to it.
#include "engine/core/object.h"
#include "ui/rubber_button.h"

namespace eng {
class ParticleSystem;
}

namespace screens {

class WorldButton : public ui::RubberButton {
 public:
  static constexpr float kHighlightSeconds = 1;

  int worldNo = 0;
  bool isLocked = false;
  int clickCount = 0;
  float highlighterAlpha = 0;
  eng::Ref<eng::ParticleSystem> unlockingSequenceParticleSystem;

  void Awake() override;
  void Highlight() override;
  void Unhighlight() override;
  void DoneZoomOut() override;
  void HighlightTweenOnUpdateCallBack(float value);
  std::string DumpState() const override;

 private:
  void FadeHighlight(float to);
};

}  // namespace screens
