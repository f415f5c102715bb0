#include "consent/consent_screen_hooks.h"

#include "consent/gdpr_dialog_controller.h"
#include "consent/policy_link.h"

void ConsentScreenHooks::OpenConsentDialog(ScreenController&, bool alwaysShow) {
  GDPRDialogController::CreateInstance(alwaysShow);
}

void ConsentScreenHooks::OpenPrivacyPolicy(ScreenController&) { PolicyLink::OpenLink(); }

bool ConsentScreenHooks::IsConsentDialogVisible() const { return GDPRDialogController::isVisible; }
