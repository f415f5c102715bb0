#pragma once
// The screens' advertising operations over the ad controller: installed as the
// screen controller's ad hooks when the game's content is registered.
#include "screens/screen_ad_hooks.h"

namespace screens {

class AdMobScreenAdHooks : public ScreenAdHooks {
 public:
  void SetupAds(ScreenController& screen) override;
  bool CanShowInterstitial(ScreenController& screen, bool shouldIgnoreLastDisplayTime) override;
  bool ShowInterstitial(ScreenController& screen, bool shouldIgnoreLastDisplayTime) override;
  void ShowInterstitialAfterWaitOverlay(ScreenController& screen) override;
  void HideBannerAd(ScreenController& screen) override;
  void ShowBannerAd(ScreenController& screen, bool shouldBeOnTop) override;
  void InvokeShowBannerAd(ScreenController& screen, float delayInSeconds) override;
  void OnGDPRChanged(ScreenController& screen, const std::string& choice) override;
  void OnGDPRChanged(ScreenController& screen) override;
  void OnApplicationPause(ScreenController& screen, bool paused) override;
  void OnAppOpenAdClosed(ScreenController& screen) override;
};

}  // namespace screens
