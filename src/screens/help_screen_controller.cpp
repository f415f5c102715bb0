/*
 * Prepares the help pages for the device, opens the first one and routes the screen's buttons.
 * Start needs the scrolling plane for the page work but skips that part when it is missing.
 * Leaving, by key or by button, loads the title scene.
 */
#include "screens/help_screen_controller.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "layout/util.h"
#include "screens/screen_ad_hooks.h"
#include "screens/screen_consent_hooks.h"
#include "ui/generic_button.h"
#include "screens/generic_dialog_controller.h"
#include "ui/swiping_plane.h"

namespace screens {

void HelpScreenController::Awake() {
  ScreenController::Awake();
  // The layout depends on the camera's fit, so it is redone whenever that changes. The qualified
  // call runs the base version even if a subclass overrides it.
  HandleMessage("OnFitCameraToTargetResizeEvent",
                [this](const eng::Value&) { ui::SectionController::AdjustPositions(); });
}

void HelpScreenController::Start() {
  eng::Engine& e = eng::Engine::Get();
  // Time scale outlives a scene change, so a clock stopped elsewhere would otherwise stay stopped
  // here.
  eng::Time::SetTimeScale(1);
  eng::GameObject* plane = e.Find("HelpScrollingPlane");
  if (plane) {
    const bool tv = layout::Util::isTV();
    for (auto& child : plane->children()) {
      // Only children tagged as items are pages; a page may have either part, both or none.
      if (!child->CompareTag("Item")) continue;
      if (eng::GameObject* t = child->FindChild("TV")) t->SetActive(tv);
      if (eng::GameObject* n = child->FindChild("NonTV")) n->SetActive(!tv);
    }
  }
  for (const char* name : {"ThanksButton", "MoreGamesButton"})
    if (eng::GameObject* b = e.Find(name)) b->SetActive(false);
  if (plane)
    if (auto* paging = plane->GetComponent<ui::SwipingPlane>())
      if (eng::GameObject* first = e.Find("Page1")) paging->focusToPage(first, -1, true);
  e.targetFrameRate = TARGET_FRAMERATE;
}

void HelpScreenController::Update() {
  if (BackKeyDown() || HomeKeyDown()) eng::Engine::Get().LoadScene("TitleScene");
}

void HelpScreenController::HandleButtonClick(ui::GenericButton* button) {
  // Clicks are ignored while the consent dialog is up, so the screen beneath it cannot react.
  if (!button || consentHooks().IsConsentDialogVisible()) return;
  const std::string& name = button->gameObject()->name();
  // These two tests match part of a name, so "PrivacyButton2" counts as well, and a name holding
  // both words goes to the privacy policy. The tests after them need the exact name.
  if (name.find("Privacy") != std::string::npos) {
    OnPrivacyPolicyButtonClicked();
  } else if (name.find("GDPRButton") != std::string::npos) {
    HideBannerAd();
    OnGDPRButtonClicked();
  } else if (name == "BackButton") {
    eng::Engine::Get().LoadScene("TitleScene");
  } else if (name == "ThanksButton") {
    // The dialog is optional, and it opens where it stands, since the second argument turns
    // centring off.
    if (thanksDialog)
      if (auto* d = thanksDialog->GetComponent<screens::GenericDialogController>()) d->Show(true, false);
  } else if (name == "MoreGamesButton") {
    // There is no page of other games to open.
    eng::log::Info("HelpScreenController::HandleButtonClick MoreGamesButton: no page to open");
  }
}

void HelpScreenController::OnGDPRChanged(const std::string& choice) {
  // The ads start again with the new choice; no banner is shown on this screen.
  eng::log::Info("HelpScreenController::OnGDPRChanged {}", choice);
  // The hooks hear of the change before SetupAds runs, so the setup comes after they have dealt
  // with it.
  adHooks().OnGDPRChanged(*this);
  HideBannerAd();
  SetupAds();
}

}  // namespace screens
