#include "screens/options_dialog_controller.h"

#include "audio/sound_fx_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/game_event_manager.h"
#include "screens/game_screen_controller.h"
#include "screens/loading_screen_controller.h"
#include "screens/tutorial_dialogs_controller.h"
#include "ui/button_controller.h"
#include "ui/generic_button.h"

namespace {

void SetActive(const eng::Ref<eng::GameObject>& o, bool on) {
  if (eng::GameObject* g = o.get()) g->SetActive(on);
}

}  // namespace

void OptionsDialogController::Awake() {
  eng::GameObject* self = gameObject();
  mTurnOnSoundButton = self->FindChild("TurnOnSoundButton");
  mTurnOffSoundButton = self->FindChild("TurnOffSoundButton");
  mTurnOnMusicButton = self->FindChild("TurnOnMusicButton");
  mTurnOffMusicButton = self->FindChild("TurnOffMusicButton");
  GenericDialogController::Awake();
}

void OptionsDialogController::Start() {
  const SoundFxManager* sound = SoundFxManager::GetInstance();
  TurnOnSound(sound ? sound->mIsOn : true);
  SetActive(mTurnOnMusicButton, false);
  SetActive(mTurnOffMusicButton, false);
  ActivateButtonController();
}

void OptionsDialogController::TurnOnSound(bool shouldTurnOn) {
  SetActive(mTurnOffSoundButton, shouldTurnOn);
  SetActive(mTurnOnSoundButton, !shouldTurnOn);
  if (SoundFxManager* sound = SoundFxManager::GetInstance()) sound->TurnOn(shouldTurnOn);
}

void OptionsDialogController::TurnOnMusic(bool /*shouldTurnOn*/) {}

void OptionsDialogController::Show(bool shouldShow, bool /*shouldAdjustPosition*/) {
  if (shouldShow) {
    mOriginalTimeScale = eng::Time::timeScale();
    GameEventManager::TriggerGamePause();
    if (GenericButton* b = activeButton.get()) b->Unhighlight();
  } else {
    GameEventManager::timeSinceLastClick = eng::Time::time();
    TriggerUnpause();
  }
  gameObject()->SetActive(shouldShow);
  if (ButtonController* focus = buttonController.get()) {
    focus->UnhighlightAll();
    if (shouldShow) focus->SetActiveButton(activeButton.get());
  }
  SetDialogVisibleFlags(shouldShow);
  GameEventManager::dialogIsVisible = shouldShow;
  isVisible = shouldShow;
}

void OptionsDialogController::TriggerUnpause() {
  eng::Time::SetTimeScale(mOriginalTimeScale == 0 ? 1 : mOriginalTimeScale);
  GameEventManager::TriggerGameUnpause();
}

void OptionsDialogController::HandleButtonPreClick(GenericButton* /*button*/) {
  GameEventManager::timeSinceLastClick = eng::Time::time();
  GameEventManager::TriggerGameUnpause();
}

void OptionsDialogController::HandleButtonClick(GenericButton* button) {
  if (!button) return;
  const std::string& name = button->gameObject()->name();
  if (name == "CloseButton") {
    Show(false);
  } else if (name == "QuitButton") {
    TriggerUnpause();
    LoadingScreenController::GoThrough("TitleScene", true);
  } else if (name == "RestartButton") {
    TriggerUnpause();
    LoadingScreenController::GoThrough(eng::Engine::Get().activeSceneName(), true);
  } else if (name == "TurnOffSoundButton") {
    TurnOnSound(false);
    Show(false);
  } else if (name == "TurnOnSoundButton") {
    TurnOnSound(true);
    Show(false);
  } else if (name == "TurnOffMusicButton" || name == "TurnOnMusicButton") {
    Show(false);
  } else if (name == "TutorialButton") {
    // The way back to the help pages that open over a player's first deal.
    Show(false);
    if (auto* tutorial = eng::Engine::Get().FindObjectOfType<TutorialDialogsController>(true))
      tutorial->Show(true, false, GameScreenController::kTutorialPage);
  }
}
