/*
 * Answers the screens' consent questions by forwarding them to the dialog controller and the
 * policy link, holding no state of its own.
 */
#include "consent/consent_screen_hooks.h"

#include "consent/gdpr_dialog_controller.h"
#include "consent/policy_link.h"

namespace consent {

void ConsentScreenHooks::OpenConsentDialog(screens::ScreenController&, bool alwaysShow) {
  GDPRDialogController::CreateInstance(alwaysShow);
}

void ConsentScreenHooks::OpenPrivacyPolicy(screens::ScreenController&) { PolicyLink::OpenLink(); }

bool ConsentScreenHooks::IsConsentDialogVisible() const { return GDPRDialogController::isVisible; }

bool ConsentScreenHooks::HasConsentChoice() const { return GDPRDialogController::CheckIfPlayerHasMadeChoice(); }

bool ConsentScreenHooks::ConsentDialogWillAnswer() const {
  // A switched-off dialog stays as instance without showing its pages, so its existence alone is
  // not enough.
  const GDPRDialogController* d = GDPRDialogController::instance.get();
  return d && !d->switchedOff();
}

}  // namespace consent
