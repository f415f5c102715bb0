/*
 * Runs a click as a chain of tweens: a valid release or a confirm key calls ZoomIn, its completion
 * starts ZoomOut, and the completion of that reaches DoneZoomOut. The handler hears
 * HandleButtonPreClick before the animation and, by default, HandleButtonClick after it. With
 * shouldHandleClickImmediatelyOnPress the pointer's click and sound move to the press.
 */
#include "ui/rubber_button.h"

#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "layout/util.h"
#include "ui/button_handler.h"
#include "ui/pass_through_plane.h"

namespace ui {

void RubberButton::Start() {
  GenericButton::Start();
  // Both tweens aim at sizes computed from this stored scale, not from the current one, so
  // overlapping clicks do not add up their growth.
  mOriginalScale = transform().localScale();
}

void RubberButton::SetActive(bool bActive) {
  GenericButton::SetActive(bActive);
  HideDownState();
}

void RubberButton::PlayOwnClickSound() {
  if (clickSound) {
    PlayClip(clickSound);
  } else {
    PlaySharedClickSound();
  }
}

void RubberButton::OnPointerDown() {
  GenericButton::OnPointerDown();
  if (!shouldHandleClickImmediatelyOnPress) return;
  if (IButtonHandler* h = mButtonHandler.get()) h->HandleButtonClick(this);
  PlayOwnClickSound();
}

void RubberButton::OnRelease() {
  if (PassThroughPlane* plane = mContainerPlane.get()) plane->MouseUpFromButton();
  // Sent before the validity test, so a handler can receive it with no click to follow.
  if (IButtonHandler* h = mButtonHandler.get()) h->HandleButtonPreClick(this);
  isMouseDown = false;
  mIsClicked = IsValidClick();
  if (!mIsClicked) return;
  // Every pointer click puts the focus system into touch mode.
  layout::Util::SetTouchDetected(true);
  ZoomIn();
  if (!shouldHandleClickImmediatelyOnPress) PlayOwnClickSound();
}

// A confirm key has no press to judge, so IsValidClick is not consulted.
void RubberButton::HandleKeyDownFromNonTouch() {
  if (PassThroughPlane* plane = mContainerPlane.get()) plane->MouseUpFromButton();
  if (IButtonHandler* h = mButtonHandler.get()) h->HandleButtonPreClick(this);
  ZoomIn();
  PlaySharedClickSound();
}

void RubberButton::ZoomIn() {
  eng::Tween::ScaleXY(gameObject(), {mOriginalScale.x * kZoomFactor, mOriginalScale.y * kZoomFactor}, kZoomInSeconds)
      .SetEase(eng::Ease::InSine)
      .SetIgnoreTimeScale()
      .SetOnComplete([this] { onCompleteZoomIn(); });
}

void RubberButton::onCompleteZoomIn() { ZoomOut(); }

void RubberButton::ZoomOut() {
  eng::Tween::ScaleXY(gameObject(), {mOriginalScale.x, mOriginalScale.y}, kZoomOutSeconds)
      .SetEase(eng::Ease::InSine)
      .SetIgnoreTimeScale()
      .SetOnComplete([this] { onCompleteZoomOut(); });
}

void RubberButton::onCompleteZoomOut() { DoneZoomOut(); }

void RubberButton::DoneZoomOut() {
  HideDownState();
  if (shouldHandleClickImmediatelyOnPress) return;
  if (IButtonHandler* h = mButtonHandler.get()) h->HandleButtonClick(this);
}

}  // namespace ui
