#include "screens/first_screen_controller.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/text_mesh.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "screens/screen_consent_hooks.h"
#include "engine/text/translation.h"

namespace screens {

std::string FirstScreenController::DataNoticeText(const eng::PrefStore::LoadReport& report) {
  using Issue = eng::PrefStore::LoadIssue;
  switch (report.issue) {
    case Issue::None:
      return "";
    case Issue::SetAside:
      return report.damagedEntries > 0
                 ? eng::Tr("Some of your saved data was damaged and has been set aside.\nEverything else is kept.")
                 : eng::Tr("Your saved data was damaged and has been set aside.\nThe game starts afresh.");
    case Issue::NotSaving:
      return eng::Tr("Your saved data cannot be read, so it is left as it is.\nNothing will be saved this time.");
    case Issue::OtherCopy:
      return eng::Tr("The game is already running.\nThis copy will not save your progress.");
  }
  return "";
}

void FirstScreenController::Start() {
  startTimeSeconds = eng::Time::time();
  noticeSince = startTimeSeconds;
  // Told once a run, however often this screen comes back.
  eng::PrefStore& prefs = eng::Engine::Get().prefs();
  const std::string notice = DataNoticeText(prefs.loadReport());
  if (dataNotice && !notice.empty() && !prefs.loadReportTold()) {
    dataNotice->text = notice;
    dataNotice->gameObject()->SetActive(true);
    showsDataNotice = true;
    prefs.MarkLoadReportTold();
    eng::log::Info("FirstScreenController::Start told the player: {}", notice);
  }
  if (progressBar) {
    progressBar->SetMinValue(0);
    progressBar->SetMaxValue(100);
  }
  if (!consentHooks().HasConsentChoice()) {
    // The dialog answers with "OnGDPRChanged".
    // It is built on the next frame: the first frame shows the screen without
    // waiting for it (the dialog comes in after a moment anyway).
    awaitingGDPRChoice = true;
    consentDialogDue = true;
    consentDialogFrame_ = eng::Time::frameCount();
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
  if (consentDialogDue && eng::Time::frameCount() > consentDialogFrame_) {
    consentDialogDue = false;
    consentHooks().OpenConsentDialog(*this, true);
  }
  // A dialog that could not be made, or that the server switched off, never
  // answers: waiting for it would keep the game on this screen for good.
  if (awaitingGDPRChoice && !consentDialogDue && !consentHooks().ConsentDialogWillAnswer()) {
    eng::log::Warn("FirstScreenController::Update no consent dialog to wait for: going on without a choice");
    awaitingGDPRChoice = false;
  }
  if (awaitingGDPRChoice) {
    // The consent dialog covers the notice: its reading time starts when the dialog goes.
    noticeSince = eng::Time::time();
    return;
  }
  ShowProgressBar(true);
  if (--counter != 0) return;
  async = eng::Engine::Get().LoadSceneAsync("TitleScene");
  if (!async) return;
  async->allowSceneActivation = false;
  const float now = eng::Time::time();
  float wait = kMinimumSeconds - (now - startTimeSeconds);
  if (showsDataNotice) wait = std::max(wait, kNoticeSeconds - (now - noticeSince));
  if (wait > 0)
    Invoke("AllowActivation", wait, [this] { AllowActivation(); });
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
                      {"dataNotice", showsDataNotice && dataNotice ? dataNotice->text : ""},
                      {"loadProgress", async ? async->progress : 0.0f}};
  return j.dump();
}

}  // namespace screens
