/*
 * Stands in for the advertising side when no ad hooks are installed. Operations go through NoAds,
 * which logs the name it is given, and the two that return a result answer false, so callers carry
 * on as if no ad was ready. No state is kept and the screen argument is not used.
 */
#include "screens/screen_ad_hooks.h"

#include "engine/core/log.h"

namespace screens {

namespace {
void NoAds(const char* operation) { eng::log::Info("ScreenController::{} no ad controller in this build: nothing shown", operation); }
}  // namespace

void ScreenAdHooks::SetupAds(ScreenController&) { NoAds("SetupAds"); }

bool ScreenAdHooks::CanShowInterstitial(ScreenController&, bool) {
  NoAds("CanShowInterstitial");
  return false;
}

bool ScreenAdHooks::ShowInterstitial(ScreenController&, bool) {
  NoAds("ShowInterstitial");
  return false;
}

void ScreenAdHooks::ShowInterstitialAfterWaitOverlay(ScreenController&) { NoAds("ShowInterstitialAfterWaitOverlay"); }
void ScreenAdHooks::HideBannerAd(ScreenController&) { NoAds("HideBannerAd"); }
void ScreenAdHooks::ShowBannerAd(ScreenController&, bool) { NoAds("ShowBannerAd"); }
void ScreenAdHooks::InvokeShowBannerAd(ScreenController&, float) { NoAds("InvokeShowBannerAd"); }
void ScreenAdHooks::OnGDPRChanged(ScreenController&, const std::string&) { NoAds("OnGDPRChanged"); }
void ScreenAdHooks::OnGDPRChanged(ScreenController&) { NoAds("OnGDPRChanged"); }
void ScreenAdHooks::OnApplicationPause(ScreenController&, bool) { NoAds("OnApplicationPause"); }
// Empty on purpose of the defaults: they show no app-open ad, so there is nothing to restore.
void ScreenAdHooks::OnAppOpenAdClosed(ScreenController&) {}

}  // namespace screens
