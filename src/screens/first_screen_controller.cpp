#include "screens/first_screen_controller.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "screens/screen_consent_hooks.h"

namespace screens {

void FirstScreenController::Start() {
  startTimeSeconds = eng::Time::time();
  if (progressBar) {
    progressBar->SetMinValue(0);
    progressBar->SetMaxValue(100);
  }
  if (!consentHooks().HasConsentChoice()) {
    // The dialog answers with "OnGDPRChanged".
    awaitingGDPRChoice = true;
    consentHooks().OpenConsentDialog(*this, true);
    isGDPRPrompted = true;
    // Nothing loads while the question is open; the bar would only cross the dialog.
    ShowProgressBar(false);
  }
}

void FirstScreenController::Update() {
  if (async) {
    if (progressBar) progressBar->SetValue(async->progress * 100 + 10);
    if (progressImage) progressImage->fillAmount = std::min(1.0f, async->progress + 0.1f);
  }
  // A dialog that could not be made, or that the server switched off, never
  // answers: waiting for it would keep the game on this screen for good.
  if (awaitingGDPRChoice && !consentHooks().ConsentDialogWillAnswer()) {
    eng::log::Warn("FirstScreenController::Update no consent dialog to wait for: going on without a choice");
    awaitingGDPRChoice = false;
  }
  if (awaitingGDPRChoice) return;
  ShowProgressBar(true);
  if (--counter != 0) return;
  async = eng::Engine::Get().LoadSceneAsync("TitleScene");
  if (!async) return;
  async->allowSceneActivation = false;
  const float elapsed = eng::Time::time() - startTimeSeconds;
  if (elapsed < kMinimumSeconds)
    Invoke("AllowActivation", kMinimumSeconds - elapsed, [this] { AllowActivation(); });
  else
    AllowActivation();
}

void FirstScreenController::AllowActivation() {
  if (async) async->allowSceneActivation = true;
}

void FirstScreenController::ShowProgressBar(bool show) {
  if (!progressBar) return;
  eng::GameObject* bar = progressBar->gameObject();
  // The bar lies on a canvas of its own: switch that whole canvas.
  if (auto* canvas = bar->GetComponentInParent<eng::Canvas>()) bar = canvas->gameObject();
  if (bar->activeSelf() != show) bar->SetActive(show);
}

void FirstScreenController::OnGDPRChanged(const std::string& choice) {
  eng::log::Info("FirstScreenController::OnGDPRChanged choice={}", choice);
  awaitingGDPRChoice = false;
}

std::string FirstScreenController::DumpState() const {
  nlohmann::json j = {{"counter", counter},
                      {"awaitingGDPRChoice", awaitingGDPRChoice},
                      {"loadProgress", async ? async->progress : 0.0f}};
  return j.dump();
}

}  // namespace screens
