#pragma once
// The standard menu button: a valid click swells it by 5 % and springs it back
// (on the real clock, so it works while the game is paused), plays its click
// sound, and only then reports the click, about 0.15 s after the release.
#include "ui/generic_button.h"

namespace ui {

class RubberButton : public GenericButton {
 public:
  static constexpr float kZoomFactor = 1.05f;
  static constexpr float kZoomInSeconds = 0.05f;
  static constexpr float kZoomOutSeconds = 0.1f;

  float mDelay = 0.1f;
  eng::Vec3 mOriginalScale{1, 1, 1};
  // Report the click at the press; the release then only animates.
  bool shouldHandleClickImmediatelyOnPress = false;

  void Start() override;
  void SetActive(bool bActive) override;
  void OnPointerDown() override;
  void OnRelease() override;
  void HandleKeyDownFromNonTouch() override;
  virtual void ZoomIn();
  virtual void ZoomOut();
  virtual void onCompleteZoomOut();
  virtual void DoneZoomOut();
  void onCompleteZoomIn();
  void SetOriginalScale(eng::Vec3 originalScale) { mOriginalScale = originalScale; }

 private:
  void PlayOwnClickSound();
};

}  // namespace ui
