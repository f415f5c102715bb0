#pragma once
// Opens the maker's privacy-policy and ad-policy pages in the in-app browser,
// with the pages shipped with the game in their place when they do not load;
// opens the game's store page for rating; opens the consent dialog. Buttons
// wired to it open the privacy policy or the store page by their names.
#include <string>

#include "engine/services/in_app_browser.h"
#include "ui/button_handler.h"

namespace consent {

class PolicyLink : public ui::IButtonHandler {
 public:
  // ---- class-level ----
  static std::string urlToLoad;
  static void ResetClassState();

  static void OpenLink();
  static void OpenGDPRLink();
  static void OpenURL(const std::string& urlToOpen);
  static void CloseBrowser();
  static void OpenRateLink();

  // The addresses; the web ones are empty-hosted ("/links/...") when no server is set.
  static std::string PrivacyPolicyAddress();
  static std::string AdPolicyAddress();
  static std::string RateAddress();
  static eng::BrowserOptions DisplayOptions();

  // The browser's events (the closed event goes to the screens).
  static void onBrowserFinishedLoadingWithError(const std::string& url, const std::string& error);
  static void onAndroidBackButtonPressed();

  // ---- per component ----
  void Awake() override;
  void HandleButtonClick(ui::GenericButton* button) override;
  void NonStaticOpenPrivacyPolicyLink() { OpenLink(); }
  void NonStaticOpenGDPRLink() { OpenGDPRLink(); }
  void NonStaticOpenRateLink() { OpenRateLink(); }
  void LaunchGDPRPromptDialog();
  void OnGDPRLearnMoreClicked() { OpenGDPRLink(); }
};

}  // namespace consent
