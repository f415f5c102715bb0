/*
 * Answers for the consent side when no dialog is installed: opening requests only write a log
 * line, and the queries report that nothing is left to ask.
 */
#include "screens/screen_consent_hooks.h"

#include "engine/core/log.h"

namespace screens {

void ScreenConsentHooks::OpenConsentDialog(ScreenController&, bool) {
  eng::log::Info("ScreenController::OnGDPRButtonClicked no consent dialog in this build: nothing opened");
}

void ScreenConsentHooks::OpenPrivacyPolicy(ScreenController&) {
  eng::log::Info("ScreenController::OpenPrivacyPolicy no policy link in this build: nothing opened");
}

bool ScreenConsentHooks::IsConsentDialogVisible() const { return false; }
bool ScreenConsentHooks::HasConsentChoice() const { return true; }
// A caller must not wait, since nothing here sends an answer.
bool ScreenConsentHooks::ConsentDialogWillAnswer() const { return false; }

}  // namespace screens
