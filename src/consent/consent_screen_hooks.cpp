#include "consent/consent_screen_hooks.h"

#include "consent/gdpr_dialog_controller.h"
#include "consent/policy_link.h"

namespace consent {

void ConsentScreenHooks::OpenConsentDialog(screens::ScreenController&, bool alwaysShow) {
  GDPRDialogController::CreateInstance(alwaysShow);
}

void ConsentScreenHooks::OpenPrivacyPolicy(screens::ScreenController&) { PolicyLink::OpenLink(); }

bool ConsentScreenHooks::IsConsentDialogVisible() const { return GDPRDialogController::isVisible; }

}  // namespace consent
