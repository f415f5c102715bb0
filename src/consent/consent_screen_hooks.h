#pragma once
// The consent side of every screen: its consent button opens the dialog, its
// privacy button the policy page, and it knows whether the dialog is up.
#include "screens/screen_consent_hooks.h"

namespace consent {

class ConsentScreenHooks : public screens::ScreenConsentHooks {
 public:
  void OpenConsentDialog(screens::ScreenController& screen, bool alwaysShow) override;
  void OpenPrivacyPolicy(screens::ScreenController& screen) override;
  bool IsConsentDialogVisible() const override;
  bool HasConsentChoice() const override;
  bool ConsentDialogWillAnswer() const override;
};

}  // namespace consent
