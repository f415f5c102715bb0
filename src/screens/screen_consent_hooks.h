#pragma once

namespace screens {

// The consent and policy side of every screen controller: opening the consent
// dialog from a screen's button, opening the privacy-policy page, whether the
// consent dialog is up, and for the first screen whether the player has chosen and
// whether an open dialog will still answer.
//
// ScreenController forwards these to the hooks installed with
// ScreenController::SetConsentHooks. Until some are installed (a test that builds
// its own screens), these defaults are: they open nothing, answer "not visible",
// and say so in the log. The game's assembly (app::MakeGameEngine) installs the
// consent dialog's (consent::ConsentScreenHooks).
class ScreenController;

class ScreenConsentHooks {
 public:
  virtual ~ScreenConsentHooks() = default;

  // Opens the consent dialog even when a choice is stored.
  virtual void OpenConsentDialog(ScreenController& screen, bool alwaysShow);
  virtual void OpenPrivacyPolicy(ScreenController& screen);
  virtual bool IsConsentDialogVisible() const;
  // Whether a choice is stored (the defaults: yes, there is nothing to ask).
  virtual bool HasConsentChoice() const;
  // Whether a consent dialog is open that will answer with "OnGDPRChanged" (not
  // one that could not be made or that the server switched off).
  virtual bool ConsentDialogWillAnswer() const;
};

}  // namespace screens
