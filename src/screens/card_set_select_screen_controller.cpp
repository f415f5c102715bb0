/*
 * Shows the card sets and the switch for random deals, and turns keys and presses into scene
 * changes. Start copies the stored preference into LevelManager, picks the button of the current
 * set, hands the list to the button controller and puts the switch in step. The scene's parts are
 * found by object name, so the names there must match the strings here. After that LevelManager's
 * static fields carry the choice, and a click on the switch writes it back through
 * SetUseRandomAlgorihm.
 */
#include "screens/card_set_select_screen_controller.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/view/camera.h"
#include "engine/view/display.h"
#include "game/tripeaks_game.h"
#include "progress/level_manager.h"
#include "screens/card_set_button.h"
#include "ui/button_controller.h"
#include "screens/generic_dialog_controller.h"
#include "ui/toggle_button.h"

namespace screens {

void CardSetSelectScreenController::Awake() {
  ScreenController::Awake();
  // The resize message leads to the same layout that Start runs, so the dialog is centred again
  // after the camera is refitted.
  HandleMessage("OnFitCameraToTargetResizeEvent", [this](const eng::Value&) { AdjustPositions(); });
}

void CardSetSelectScreenController::Start() {
  eng::Engine& e = eng::Engine::Get();
  screens::GenericDialogController::ClearVisibleDialogs();
  AdjustPositions();
  // Only a stored 1 turns random deals on; a missing key reads as 0.
  progress::LevelManager::shouldDoRandomAlgorithm = eng::PlayerPrefs::GetInt("shouldDoRandomAlgorithm", 0) == 1;
  progress::LevelManager::hasSkippedRightToTheGameScreen = false;
  if (cantPlayLevelDialog) cantPlayLevelDialog->SetActive(false);

  eng::GameObject* plane = e.Find("ScrollingPlane");
  eng::GameObject* list = plane ? plane->FindChild("Level Buttons") : nullptr;
  // The set in use is shown selected, and has the focus first; before any choice
  // that is the set a board falls back to.
  if (list) {
    CardSetButton* chosen = nullptr;
    CardSetButton* fallback = nullptr;
    for (auto& child : list->children())
      if (auto* b = child->GetComponent<CardSetButton>()) {
        // A button belongs to a set by its object's name alone, so renaming a child breaks its
        // match with cardSetName.
        if (child->name() == progress::LevelManager::cardSetName) chosen = b;
        if (child->name() == game::TripeaksGame::kDefaultCardSetName) fallback = b;
      }
    if (!chosen) chosen = fallback;
    if (chosen) {
      chosen->Select();
      activeButton = chosen;
    }
  }
  buttonController = gameObject()->GetComponent<ui::ButtonController>();
  if (buttonController && list) {
    buttonController->AddButtons(list);
    ActivateButtonController();
  }
  if (eng::GameObject* t = plane ? plane->FindChild("RandomToggle") : nullptr)
    if (auto* toggle = t->GetComponent<ui::ToggleButton>())
      toggle->SetIsOn(progress::LevelManager::shouldDoRandomAlgorithm);
  e.targetFrameRate = TARGET_FRAMERATE;
  SetupAds();
}

void CardSetSelectScreenController::Update() {
  eng::Engine& e = eng::Engine::Get();
  if (BackKeyDown())
    e.LoadScene("WorldSelectScene");
  else if (HomeKeyDown())
    e.LoadScene("TitleScene");
}

void CardSetSelectScreenController::AdjustPositions() {
  ui::SectionController::AdjustPositions();
  eng::Camera* cam = eng::Camera::main();
  if (!cantPlayLevelDialog || !cam) return;
  const eng::Display& d = eng::Engine::Get().display();
  // The world heights of the screen's top and bottom edges; their mean is the middle of the view.
  // With top 5 and bottom -3 the dialog goes to y = 1, while its x and z stay.
  const float top = cam->ScreenToWorldPoint({0, float(d.height()), 0}).y;
  const float bottom = cam->ScreenToWorldPoint({0, 0, 0}).y;
  eng::Vec3 p = cantPlayLevelDialog->transform().position();
  p.y = (top + bottom) / 2;
  cantPlayLevelDialog->transform().SetPosition(p);
}

void CardSetSelectScreenController::HandleButtonClick(ui::GenericButton* button) {
  if (!button) return;
  const std::string& name = button->gameObject()->name();
  if (name == "BackButton") {
    eng::Engine::Get().LoadScene("WorldSelectScene");
  } else if (name == "RandomToggle") {
    if (auto* toggle = dynamic_cast<ui::ToggleButton*>(button))
      progress::LevelManager::SetUseRandomAlgorihm(toggle->IsOn());
  }
}

}  // namespace screens
