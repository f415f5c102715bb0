#pragma once
// A score that rises from where it was earned and fades away. Popups brought
// forward together appear one after another, a twentieth of a second apart.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class TextMesh;
}

namespace ui {

class ScorePopupItem : public eng::Component {
 public:
  // Back to the values of a fresh start (each new engine).
  static void ResetClassState();
  static constexpr float kDelayStep = 0.05f;
  static constexpr float kZoomInSeconds = 0.3f;
  static constexpr float kRiseSeconds = 1.0f;
  static constexpr float kRise = 1.05f;
  static constexpr float kZoomOutSeconds = 0.5f;
  static constexpr float kDestroyAfterSeconds = 0.2f;

  eng::Ref<eng::TextMesh> myTextMesh;
  // Either shadow may be missing.
  eng::Ref<eng::TextMesh> myShadowTextMeshLeft;
  eng::Ref<eng::TextMesh> myShadowTextMeshRight;

  // Seconds until the next popup brought forward zooms in.
  static float delay;

  void Awake() override;
  void BringItForward(int score);
  static void ResetDelay();
  void ZoomIn();
  void ZoomOut();
};

}  // namespace ui
