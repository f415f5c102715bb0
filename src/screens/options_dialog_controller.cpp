/*
 * Runs the pause menu: it stops the game while open and turns button presses into a setting,
 * another screen or another deal. Show saves the clock's speed on opening and TriggerUnpause puts
 * it back, so a way out has to reach TriggerUnpause, through Show(false) or directly. Quit,
 * restart and replay go through LeaveWith, which may hand over to the leave question and wait for
 * its callbacks.
 */
#include "screens/options_dialog_controller.h"
#include "screens/statistics_screen_controller.h"

#include "audio/sound_fx_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "game/card_pace.h"
#include "game/game_event_manager.h"
#include "screens/game_screen_controller.h"
#include "screens/deal_actions.h"
#include "screens/leave_deal_dialog_controller.h"
#include "screens/loading_screen_controller.h"
#include "screens/tutorial_dialogs_controller.h"
#include "ui/button_controller.h"
#include "ui/generic_button.h"

namespace screens {

namespace {

// A button that was not found is skipped.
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
  mFastCardsButton = self->FindChild("FastCardsButton");
  mNormalCardsButton = self->FindChild("NormalCardsButton");
  screens::GenericDialogController::Awake();
}

// Without a sound manager the buttons show sound as on. With one, TurnOnSound also hands the state
// just read back to it. Both music buttons stay hidden.
void OptionsDialogController::Start() {
  const audio::SoundFxManager* sound = audio::SoundFxManager::GetInstance();
  TurnOnSound(sound ? sound->mIsOn : true);
  SetActive(mTurnOnMusicButton, false);
  SetActive(mTurnOffMusicButton, false);
  ShowCardSpeed(game::CardPace::IsFast());
  ActivateButtonController();
}

void OptionsDialogController::TurnOnSound(bool shouldTurnOn) {
  SetActive(mTurnOffSoundButton, shouldTurnOn);
  SetActive(mTurnOnSoundButton, !shouldTurnOn);
  if (audio::SoundFxManager* sound = audio::SoundFxManager::GetInstance()) sound->TurnOn(shouldTurnOn);
}

void OptionsDialogController::TurnOnMusic(bool /*shouldTurnOn*/) {}

// The button shown is the one that changes the pace: while `fast` is true NormalCardsButton is up,
// and pressing it calls SwitchCardSpeed(false).
void OptionsDialogController::ShowCardSpeed(bool fast) {
  SetActive(mFastCardsButton, !fast);
  SetActive(mNormalCardsButton, fast);
}

void OptionsDialogController::SwitchCardSpeed(bool fast) {
  game::CardPace::SetFast(fast);
  ShowCardSpeed(fast);
  // The pressed button has gone; the focus stays on the switch.
  const eng::Ref<eng::GameObject>& shown = fast ? mNormalCardsButton : mFastCardsButton;
  if (ui::ButtonController* focus = buttonController.get())
    if (eng::GameObject* b = shown.get()) focus->SetActiveButton(b->GetComponent<ui::GenericButton>());
}

void OptionsDialogController::LeaveTo(const std::string& sceneName) {
  // The name is copied into the callback, which may run many frames later, when the caller's
  // string may be gone.
  LeaveWith([sceneName] { LoadingScreenController::GoThrough(sceneName, true); },
            LeaveDealDialogController::Leaving::ForAnotherScreen);
}

// `leave` restarts the clock before `go`, because without a question the menu is not closed and
// nothing else here does it. With a question it waits in the other dialog and uses `this`, so this
// menu must still exist when the answer comes.
void OptionsDialogController::LeaveWith(std::function<void()> go, LeaveDealDialogController::Leaving leaving) {
  auto leave = [this, go] {
    TriggerUnpause();
    go();
  };
  LeaveDealDialogController* question = LeaveDealDialogController::QuestionBeforeLeaving(leaving);
  if (!question) {
    leave();
    return;
  }
  // The question takes this dialog's place; a no brings it back.
  Show(false);
  // Asked only after Show(false), which unpauses the game and clears dialogIsVisible; the other
  // way round it would undo the pause the question has just set.
  question->Ask(leave, [this] { Show(true); });
}

void OptionsDialogController::Show(bool shouldShow, bool /*shouldAdjustPosition*/) {
  if (shouldShow) {
    // Read before the pause, which stops the clock; afterwards the speed to return to would be
    // lost.
    mOriginalTimeScale = eng::Time::timeScale();
    game::GameEventManager::TriggerGamePause();
    if (ui::GenericButton* b = activeButton.get()) b->Unhighlight();
  } else {
    game::GameEventManager::timeSinceLastClick = eng::Time::time();
    TriggerUnpause();
  }
  gameObject()->SetActive(shouldShow);
  if (ui::ButtonController* focus = buttonController.get()) {
    focus->UnhighlightAll();
    if (shouldShow) focus->SetActiveButton(activeButton.get());
  }
  SetDialogVisibleFlags(shouldShow);
  game::GameEventManager::dialogIsVisible = shouldShow;
  isVisible = shouldShow;
}

void OptionsDialogController::TriggerUnpause() {
  // A saved 0 means the clock already stood still when the menu opened; putting it back would
  // leave the game stopped, so 1 is used. A saved 0.5 comes back as 0.5.
  eng::Time::SetTimeScale(mOriginalTimeScale == 0 ? 1 : mOriginalTimeScale);
  game::GameEventManager::TriggerGameUnpause();
}

void OptionsDialogController::HandleButtonPreClick(ui::GenericButton* /*button*/) {
  // The clock stays stopped: a button that keeps the dialog open (the table
  // colour) must not run the deal under it, and those that close it or leave the
  // board start the clock themselves. The buttons' zoom runs on the real clock.
  game::GameEventManager::timeSinceLastClick = eng::Time::time();
}

void OptionsDialogController::HandleButtonClick(ui::GenericButton* button) {
  if (!button) return;
  const std::string& name = button->gameObject()->name();
  if (name == "CloseButton") {
    Show(false);
  } else if (name == "QuitButton") {
    LeaveTo("TitleScene");
  } else if (name == "RestartButton") {
    // Another deal replaces this one, so being kept for resuming does not spare the question here
    // as it does for Quit.
    LeaveWith(&deal_actions::NewDeal, LeaveDealDialogController::Leaving::GivingUpTheDeal);
  } else if (name == "ReplayButton") {
    LeaveWith(&deal_actions::ReplayDeal, LeaveDealDialogController::Leaving::GivingUpTheDeal);
  } else if (name == "FastCardsButton") {
    SwitchCardSpeed(true);
  } else if (name == "NormalCardsButton") {
    SwitchCardSpeed(false);
  } else if (name == "TurnOffSoundButton") {
    TurnOnSound(false);
    Show(false);
  } else if (name == "TurnOnSoundButton") {
    TurnOnSound(true);
    Show(false);
  } else if (name == "TurnOffMusicButton" || name == "TurnOnMusicButton") {
    Show(false);
  } else if (name == "StatisticsButton") {
    // Back from there comes to this board again.
    TriggerUnpause();
    StatisticsScreenController::OpenFrom(eng::Engine::Get().activeSceneName());
  } else if (name == "TutorialButton") {
    // The way back to the help pages that open over a player's first deal.
    Show(false);
    // Opened after the menu has closed, since Show(false) restarts the clock and clears
    // dialogIsVisible, which must not happen under an open help page.
    if (auto* tutorial = eng::Engine::Get().FindObjectOfType<TutorialDialogsController>(true))
      tutorial->Show(true, false, GameScreenController::kTutorialPage);
  }
}

}  // namespace screens
