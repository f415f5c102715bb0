#include "screens/card_set_button.h"

#include "engine/core/game_object.h"
#include "progress/level_manager.h"
#include "screens/loading_screen_controller.h"

void CardSetButton::Start() {
  RubberButton::Start();
  selectedStateLayer = gameObject()->FindChild("Selected");
  if (selectedStateLayer) selectedStateLayer->SetActive(false);
}

void CardSetButton::OnPointerDown() {
  ++clickCount;
  RubberButton::OnPointerDown();
}

void CardSetButton::HandleKeyDownFromNonTouch() {
  ++clickCount;
  RubberButton::HandleKeyDownFromNonTouch();
}

void CardSetButton::Select() {
  if (selectedStateLayer) selectedStateLayer->SetActive(true);
  LevelManager::cardSetName = gameObject()->name();
}

void CardSetButton::Unselect() {
  if (selectedStateLayer) selectedStateLayer->SetActive(false);
}

void CardSetButton::DoneZoomOut() {
  HideDownState();
  LevelManager::cardSetName = gameObject()->name();
  LoadingScreenController::GoThrough(LevelManager::boardName);
}
