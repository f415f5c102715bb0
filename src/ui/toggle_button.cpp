/*
 * Keeps an on/off state and shows whichever of two child objects matches it. Awake finds the
 * looks, Start applies the initial state, and both pointer and confirm key change it through Flip.
 */
#include "ui/toggle_button.h"

#include "engine/core/game_object.h"
#include "ui/button_handler.h"
#include "ui/pass_through_plane.h"

namespace ui {

void ToggleButton::Awake() {
  if (!onState) onState = gameObject()->FindChild("On");
  if (!offState) offState = gameObject()->FindChild("Off");
  GenericButton::Awake();
}

void ToggleButton::Start() {
  GenericButton::Start();
  ShowStateLook();
}

void ToggleButton::ShowStateLook() {
  if (eng::GameObject* on = onState.get()) on->SetActive(isOn);
  if (eng::GameObject* off = offState.get()) off->SetActive(!isOn);
}

void ToggleButton::SetIsOn(bool on) {
  isOn = on;
  ShowStateLook();
}

void ToggleButton::Flip() {
  // Changed before the handler runs, so the handler reads the new value; SetIsOn below then also
  // shows a state the handler set back.
  isOn = !isOn;
  if (PassThroughPlane* plane = mContainerPlane.get()) plane->MouseUpFromButton();
  if (IButtonHandler* h = mButtonHandler.get()) h->HandleButtonClick(this);
  SetIsOn(isOn);
  PlaySharedClickSound();
}

void ToggleButton::OnRelease() {
  isMouseDown = false;
  mIsClicked = IsValidClick();
  if (mIsClicked) {
    // Flip tells the plane of the release itself.
    Flip();
  } else if (PassThroughPlane* plane = mContainerPlane.get()) {
    plane->MouseUpFromButton();
  }
  HideDownState();
}

void ToggleButton::HandleKeyDownFromNonTouch() { Flip(); }

}  // namespace ui
