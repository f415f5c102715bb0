#pragma once

namespace screens {

// The consent and policy side of every screen controller: opening the consent
// dialog from a screen's button, opening the privacy-policy page, and whether the
// consent dialog is up.
//
// ScreenController forwards these to the hooks installed with
// ScreenController::SetConsentHooks. Until the consent dialog and the policy link
// are part of the game, the installed hooks are these defaults: they open nothing,
// answer "not visible", and say so in the log. The consent code plugs in by
// deriving from ScreenConsentHooks and installing one instance at start-up
// (ScreenController::SetConsentHooks(std::make_unique<MyConsentHooks>())).
class ScreenController;

class ScreenConsentHooks {
 public:
  virtual ~ScreenConsentHooks() = default;

  // Opens the consent dialog even when a choice is stored.
  virtual void OpenConsentDialog(ScreenController& screen, bool alwaysShow);
  virtual void OpenPrivacyPolicy(ScreenController& screen);
  virtual bool IsConsentDialogVisible() const;
};

}  // namespace screens
