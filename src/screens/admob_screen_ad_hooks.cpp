/*
 * Forwards each hook to a ScreenAdPacing made around the given screen for that single call. The
 * temporary is gone when the statement ends and this class adds no fields, so whatever must last
 * between calls, such as a banner still waiting for its delay, has to be held elsewhere.
 */
#include "screens/admob_screen_ad_hooks.h"

#include "screens/screen_ad_pacing.h"
#include "screens/screen_controller.h"

namespace screens {

void AdMobScreenAdHooks::SetupAds(ScreenController& s) { ScreenAdPacing(s).SetupAds(); }
// The flag is the header's shouldIgnoreLastDisplayTime, passed on unchanged.
bool AdMobScreenAdHooks::CanShowInterstitial(ScreenController& s, bool ignore) {
  return ScreenAdPacing(s).CanShowInterstitial(ignore);
}
bool AdMobScreenAdHooks::ShowInterstitial(ScreenController& s, bool ignore) {
  return ScreenAdPacing(s).ShowInterstitial(ignore);
}
void AdMobScreenAdHooks::ShowInterstitialAfterWaitOverlay(ScreenController& s) {
  ScreenAdPacing(s).ShowInterstitialAfterWaitOverlay();
}
void AdMobScreenAdHooks::HideBannerAd(ScreenController& s) { ScreenAdPacing(s).HideBannerAd(); }
void AdMobScreenAdHooks::ShowBannerAd(ScreenController& s, bool top) { ScreenAdPacing(s).ShowBannerAd(top); }
void AdMobScreenAdHooks::InvokeShowBannerAd(ScreenController& s, float delay) {
  ScreenAdPacing(s).InvokeShowBannerAd(delay);
}
void AdMobScreenAdHooks::OnGDPRChanged(ScreenController& s, const std::string& choice) {
  ScreenAdPacing(s).OnGDPRChanged(choice);
}
void AdMobScreenAdHooks::OnGDPRChanged(ScreenController& s) { ScreenAdPacing(s).OnGDPRChanged(); }
void AdMobScreenAdHooks::OnApplicationPause(ScreenController& s, bool paused) {
  ScreenAdPacing(s).HandleApplicationPauseForAds(paused);
}
void AdMobScreenAdHooks::OnAppOpenAdClosed(ScreenController& s) { ScreenAdPacing(s).OnAppOpenAdClosed(); }

}  // namespace screens
