/*
 * Makes the object's own name the chosen card set, so that name must match the set to load. Select
 * stores it while marking the button; DoneZoomOut stores it and leaves for the loading screen with
 * boardName, which must be set by then.
 */
#include "screens/card_set_button.h"

#include "engine/core/game_object.h"
#include "progress/level_manager.h"
#include "screens/loading_screen_controller.h"

namespace screens {

void CardSetButton::Start() {
  ui::RubberButton::Start();
  selectedStateLayer = gameObject()->FindChild("Selected");
  if (selectedStateLayer) selectedStateLayer->SetActive(false);
}

void CardSetButton::OnPointerDown() {
  ++clickCount;
  ui::RubberButton::OnPointerDown();
}

void CardSetButton::HandleKeyDownFromNonTouch() {
  ++clickCount;
  ui::RubberButton::HandleKeyDownFromNonTouch();
}

void CardSetButton::Select() {
  if (selectedStateLayer) selectedStateLayer->SetActive(true);
  progress::LevelManager::cardSetName = gameObject()->name();
}

void CardSetButton::Unselect() {
  if (selectedStateLayer) selectedStateLayer->SetActive(false);
}

void CardSetButton::DoneZoomOut() {
  HideDownState();
  // Stored before loading starts, so the choice is this button even if Select was not called on
  // it.
  progress::LevelManager::cardSetName = gameObject()->name();
  LoadingScreenController::GoThrough(progress::LevelManager::boardName);
}

}  // namespace screens
