#include "screens/first_screen_controller.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"

bool FirstScreenController::HasStoredConsentChoice() {
  const std::string v = eng::PlayerPrefs::GetString("GDPR_npa");
  return v == "pa" || v == "npa";
}

void FirstScreenController::Awake() {
  HandleMessage("OnGDPRChanged", [this](const eng::Value& v) {
    OnGDPRChanged(eng::AsString(v));
  });
}

void FirstScreenController::Start() {
  startTimeSeconds = eng::Time::time();
  if (progressBar) {
    progressBar->SetMinValue(0);
    progressBar->SetMaxValue(100);
  }
  if (!HasStoredConsentChoice()) {
    // The consent dialog asks and answers with "OnGDPRChanged"; until that dialog
    // exists in the game there is nobody to wait for.
    eng::log::Info("FirstScreenController::Start no consent choice stored and no consent dialog");
  }
}

void FirstScreenController::Update() {
  if (async) {
    if (progressBar) progressBar->SetValue(async->progress * 100 + 10);
    if (progressImage) progressImage->fillAmount = std::min(1.0f, async->progress + 0.1f);
  }
  if (awaitingGDPRChoice) return;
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
