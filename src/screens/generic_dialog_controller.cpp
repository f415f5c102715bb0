/*
 * Runs the show and hide cycle of a dialog and keeps the class-wide record of which dialogs are
 * up. Start leaves the dialog hidden; Show then animates it in or out, while ShowWithoutAnimation
 * does the actual switching of renderers and active state. Both paths go through
 * SetDialogVisibleFlags, which edits the shared list and has RefreshVisibleRecord derive the
 * public pair from it. The confirm keys and DismissCurrentlyVisibleDialog act on the end of that
 * list, not on the object they are called on.
 */
#include "screens/generic_dialog_controller.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "audio/sound_fx_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/render/renderers.h"
#include "engine/tween/tween.h"
#include "engine/view/camera.h"
#include "engine/view/display.h"
#include "ui/button_controller.h"
#include "ui/generic_button.h"
#include "ui/ui_camera.h"

namespace screens {

std::vector<eng::Ref<GenericDialogController>> GenericDialogController::shownDialogs_;

namespace {

// Depth first, in child order.
void SwitchRenderers(eng::GameObject* o, bool on) {
  for (eng::Renderer* r : o->GetComponents<eng::Renderer>()) r->SetEnabled(on);
  for (auto& ch : o->children()) SwitchRenderers(ch.get(), on);
}

}  // namespace

GenericDialogController* GenericDialogController::CurrentlyVisible() {
  // Only dialogs record themselves.
  return static_cast<GenericDialogController*>(currentlyVisibleDialog.get());
}

void GenericDialogController::ResetClassState() { ClearVisibleDialogs(); }

// Empties the record only: the dialogs' own isVisible flags and their objects stay as they are.
void GenericDialogController::ClearVisibleDialogs() {
  shownDialogs_.clear();
  RefreshVisibleRecord();
}

void GenericDialogController::RefreshVisibleRecord() {
  // Empty references must go first, or the pair could report a visible dialog that no longer
  // exists.
  std::erase_if(shownDialogs_, [](const eng::Ref<GenericDialogController>& d) { return !d; });
  isDialogVisible = !shownDialogs_.empty();
  if (isDialogVisible) currentlyVisibleDialog = shownDialogs_.back().get();
  else currentlyVisibleDialog.reset();
}

void GenericDialogController::HandleButtonClick(ui::GenericButton* button) {
  if (button && button->gameObject()->name() == "ContinueButton") eng::Engine::Get().LoadScene("LoadingScene");
}

void GenericDialogController::Awake() {
  if (!mContinueButton) mContinueButton = gameObject()->FindChild("ContinueButton");
  transformOriginalPosition = transform().position();
}

void GenericDialogController::Start() {
  // Read before any Show, which may set the scale to zero and grows the dialog back to this value.
  originalScaling = transform().localScale();
  hasButtonController = gameObject()->GetComponent<ui::ButtonController>() != nullptr;
  if (hasButtonController) ActivateButtonController();
  ShowWithoutAnimation(false, nullptr);
}

void GenericDialogController::SetDialogVisibleFlags(bool shouldShow) {
  isVisible = shouldShow;
  // Removing the entry first keeps a dialog from being listed twice and moves one shown again to
  // the end: with A and B up, showing A gives B, A, and hiding A makes B current.
  std::erase_if(shownDialogs_, [this](const eng::Ref<GenericDialogController>& d) { return d.get() == this; });
  if (shouldShow) shownDialogs_.emplace_back(this);
  RefreshVisibleRecord();
}

void GenericDialogController::OnDestroy() {
  // A dialog that goes with its screen, or destroys itself, is no longer shown.
  if (isVisible) SetDialogVisibleFlags(false);
}

void GenericDialogController::ShowWithoutAnimation(bool shouldShow, eng::GameObject* target) {
  // A target changes only whose renderers are switched; the active state and the record are still
  // this dialog's.
  SwitchRenderers(target ? target : gameObject(), shouldShow);
  gameObject()->SetActive(shouldShow);
  SetDialogVisibleFlags(shouldShow);
}

void GenericDialogController::DismissCurrentlyVisibleDialog() {
  if (GenericDialogController* d = CurrentlyVisible()) d->HideWithoutAnimation();
}

void GenericDialogController::Show(bool shouldShow, bool shouldAdjustPosition) {
  eng::GameObject* o = gameObject();
  if (!shouldShow) {
    eng::Tween::StopAll(o);
    eng::Tween::Scale(o, {0, 0, 0}, kShrinkSeconds);
    // A repeated hide restarts the delay instead of leaving two pending. The delay of 0.5 s
    // outlasts the shrink of 0.25 s, so the object is switched off only once it has shrunk.
    CancelInvoke("HideWithoutAnimation");
    Invoke("HideWithoutAnimation", kHideDelaySeconds, [this] { HideWithoutAnimation(); });
    SetDialogVisibleFlags(false);
    return;
  }
  // A hide still under way must not take the dialog away again.
  CancelInvoke("HideWithoutAnimation");
  o->SetActive(true);
  // Centres the dialog in its camera's view and starts it from zero scale with a slight tilt,
  // which the tweens below undo. Without this the growth starts from the current scale. A display
  // 1081 pixels wide gives x = 540.
  if (shouldAdjustPosition) {
    if (eng::Camera* cam = ui::CameraShowing(o)) {
      const eng::Display& d = eng::Engine::Get().display();
      const float x = std::floor(float(d.width() / 2)), y = std::floor(float(d.height() / 2));
      transform().SetPosition(cam->ScreenToWorldPoint({x, y, 1}));
    }
    transform().SetLocalEulerAngles(transform().localEulerAngles() + eng::Vec3{1, 0, 0});
    transform().SetLocalScale({0, 0, 0});
  }
  // Stops a shrink still running, which would work against the growth.
  eng::Tween::StopAll(o);
  eng::Tween::Rotate(o, {0, 0, 0}, kPopInSeconds);
  eng::Tween::Scale(o, originalScaling, kPopInSeconds).SetEase(eng::Ease::InOutSine).SetOnComplete([this] {
    onShowingAnimationCompleted();
  });
  if (auto* source = o->GetComponent<eng::AudioSource>())
    if (audio::SoundFxManager* s = audio::SoundFxManager::GetInstance()) s->Play(source);
  ShowWithoutAnimation(true, nullptr);
  o->SetActive(true);
  SetDialogVisibleFlags(true);
}

void GenericDialogController::Update() {
  using eng::InputQuery;
  using eng::Key;
  const bool confirm = InputQuery::GetButtonDown("JoystickButtonClick") || InputQuery::GetKeyDown(Key::Return) ||
                       InputQuery::GetKeyDown(Key::KeypadEnter) || InputQuery::GetKeyDown(Key::JoystickButton0);
  // A dialog with a button controller leaves the confirm keys alone here, so that pressing them
  // does not also dismiss it.
  if (confirm && !hasButtonController) DismissCurrentlyVisibleDialog();
}

std::string GenericDialogController::DumpState() const {
  nlohmann::json j;
  j["visible"] = isVisible;
  return j.dump();
}

}  // namespace screens
