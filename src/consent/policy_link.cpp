/*
 * Opens the policy and rating pages and keeps the screens informed whether the in-app browser is
 * up. OpenLink and OpenGDPRLink build an address for OpenURL, which raises the screens' flag,
 * remembers the address in urlToLoad and shows the page. Browser subscribes the event handlers on
 * first use; a load error then brings up a shipped page chosen from urlToLoad, and a close event
 * tells the screen controllers and lowers the flag. OpenRateLink goes through the url opener
 * instead and leaves the flag alone.
 */
#include "consent/policy_link.h"

#include <memory>

#include "consent/gdpr_dialog_controller.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/services/device.h"
#include "engine/services/online_services.h"
#include "engine/services/percent_encoding.h"
#include "screens/screen_controller.h"
#include "ui/generic_button.h"
#include "engine/text/translation.h"

namespace consent {

std::string PolicyLink::urlToLoad;

namespace {

// The browser whose events we listen to: one subscription, whichever screens
// carry a policy link (the screens open the privacy policy without one).
std::weak_ptr<eng::InAppBrowser> subscribed;

void BrowserClosed() {
  // Every screen controller of the loaded screens answers it (a dialog's does nothing).
  for (screens::ScreenController* s : eng::Engine::Get().FindObjectsOfType<screens::ScreenController>())
    s->onBrowserClosed();
  // Lowered last, so the handlers above still find the browser marked as open.
  screens::ScreenController::SetInAppBrowserIsOpen(false);
}

eng::InAppBrowser* Browser() {
  std::shared_ptr<eng::InAppBrowser> b = eng::Engine::Get().online().browser;
  if (!b) return nullptr;
  // The weak pointer tells whether this very browser already has the handlers; without the test
  // each call would subscribe them again and one event would run them several times.
  if (subscribed.lock() != b) {
    subscribed = b;
    b->onBrowserFinishedLoadingWithError.Subscribe(&PolicyLink::onBrowserFinishedLoadingWithError);
    b->onAndroidBackButtonPressed.Subscribe(&PolicyLink::onAndroidBackButtonPressed);
    b->onBrowserClosed.Subscribe(&BrowserClosed);
  }
  return b.get();
}

}  // namespace

void PolicyLink::ResetClassState() {
  urlToLoad.clear();
  subscribed.reset();
}

std::string PolicyLink::PrivacyPolicyAddress() {
  eng::Engine& e = eng::Engine::Get();
  return e.online().serverUrl + "/links/policy.html?app=" + eng::PercentEncode(e.device().applicationIdentifier);
}

std::string PolicyLink::AdPolicyAddress() {
  eng::Engine& e = eng::Engine::Get();
  return e.online().serverUrl + "/links/ads.html?app=" + eng::PercentEncode(e.device().applicationIdentifier);
}

std::string PolicyLink::RateAddress() { return "market://details?id=" + eng::Device().applicationIdentifier; }

eng::BrowserOptions PolicyLink::DisplayOptions() {
  eng::BrowserOptions o;
  o.pageTitle = "";
  o.backButtonText = eng::Tr("< Back to App");
  o.barBackgroundColor = "#78D1E0";
  o.textColor = "#000";
  o.browserBackgroundColor = "#fff";
  o.hidesHistoryButtons = true;
  return o;
}

void PolicyLink::OpenLink() { OpenURL(PrivacyPolicyAddress()); }

void PolicyLink::OpenGDPRLink() { OpenURL(AdPolicyAddress()); }

void PolicyLink::OpenURL(const std::string& urlToOpen) {
  eng::InAppBrowser* browser = Browser();
  // Two handlers of one broadcast (the dialog's own link and a screen's) open a
  // page once.
  if (browser && browser->IsOpen() && urlToLoad == urlToOpen) return;
  screens::ScreenController::SetInAppBrowserIsOpen(true);
  urlToLoad = urlToOpen;
  eng::log::Info("PolicyLink::OpenURL {}", urlToLoad);
  if (!browser) {
    eng::log::Warn("PolicyLink::OpenURL no in-app browser on this platform");
    // Without a browser no close event will come to lower the flag, so it is lowered here.
    screens::ScreenController::SetInAppBrowserIsOpen(false);
    return;
  }
  browser->OpenURL(urlToLoad, DisplayOptions());
}

void PolicyLink::CloseBrowser() {
  screens::ScreenController::SetInAppBrowserIsOpen(false);
  if (eng::InAppBrowser* b = Browser()) b->Close();
}

void PolicyLink::OpenRateLink() {
  eng::PlayerPrefs::SetString("rate_dialog_player_has_rated", "yes");
  urlToLoad = RateAddress();
  eng::log::Info("PolicyLink::OpenRateLink {}", urlToLoad);
  if (auto& opener = eng::Engine::Get().online().urlOpener) opener->Open(urlToLoad);
}

void PolicyLink::onBrowserFinishedLoadingWithError(const std::string& url, const std::string& error) {
  eng::log::Warn("PolicyLink::onBrowserFinishedLoadingWithError {} ({}): {}", url, urlToLoad, error);
  eng::InAppBrowser* b = Browser();
  if (!b) return;
  // Judged by what we asked for, not by where the browser ended up.
  const char* page = "noConnection.html";
  // Both words are sought in the whole address, server name and identifier included.
  // "/links/policy.html" leads to noConnection.html; "/links/ads.html" leads to ads.html as long
  // as no other part holds "policy".
  if (urlToLoad.find("policy") == std::string::npos && urlToLoad.find("ads") != std::string::npos)
    page = "ads.html";
  b->ClearCache();
  b->OpenShippedPage(page, DisplayOptions());
}

void PolicyLink::onAndroidBackButtonPressed() {
  if (eng::InAppBrowser* b = Browser()) b->Close();
}

void PolicyLink::Awake() {
  HandleMessage("OnGDPRLearnMoreClicked", [this](const eng::Value&) { OnGDPRLearnMoreClicked(); });
}

void PolicyLink::HandleButtonClick(ui::GenericButton* button) {
  // Screen links do nothing while the consent dialog is up; its learn-more click arrives as a
  // message instead and is not held back.
  if (!button || GDPRDialogController::isVisible) return;
  const std::string& n = button->gameObject()->name();
  if (n.find("Privacy") != std::string::npos) OpenLink();
  if (n.find("Rate") != std::string::npos) OpenRateLink();
}

// Passing true brings up the dialog even for a player with a stored choice.
void PolicyLink::LaunchGDPRPromptDialog() { GDPRDialogController::CreateInstance(true); }

}  // namespace consent
