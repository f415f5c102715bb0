#pragma once
// The advertising side of every screen: whether a full-screen ad may be shown
// now, showing it with the game silenced, the banner bookkeeping around
// full-screen ads and background periods, the rules for coming back to the
// foreground, and the reset after a consent change. The ad work itself is the ad
// controller's. All pacing state is class-level so it survives screen loads.
//
// It is bound to the screen's component, on which its delayed calls run (they die
// with the screen); for a ScreenController the delayed calls go through the
// screen's own (virtual) operations and the wait texts are the screen's.
#include <memory>
#include <string>

#include "screens/screen_ad_hooks.h"

namespace eng {
class Component;
}

namespace screens {

class ScreenAdPacing {
 public:
  static float durationBeforeCanShowInterstitialInSeconds;
  static float delayPerInterstitialInSeconds;
  static float lastInterstitialDisplayTimeInSeconds;
  static bool wasShowingInterstitialBeforeLostFocus;
  static float pauseStartTimeInSeconds;
  static bool bannerAdWasOn;
  static bool bannerAdWasOnBeforeAppOpen;
  static constexpr double MIN_SECONDS_BEFORE_APP_OPEN_AD_IS_SHOWN = 20;
  static constexpr double MIN_SECONDS_BETWEEN_APP_OPEN_ADS = 20;
  static void ResetClassState();

  // The screens' ad hooks that run each operation through the pacing of the screen
  // it is for: installed with ScreenController::SetAdHooks when the game has ads.
  static std::unique_ptr<ScreenAdHooks> MakeScreenHooks();

  explicit ScreenAdPacing(eng::Component& self) : self_(self) {}

  // Thin delegations to the ad controller.
  void CreateFullscreenAd();
  void CreateRewardBasedVideo();
  bool IsInterstitialOpen();
  bool IsInterstitialAvailable();
  void HideInterstitial();
  bool IsRewardAdAvailable();
  bool IsRewardInterstitialAdAvailable();
  bool HasInterstitialWaitOverlay();
  void HideInterstitialWaitOverlay();
  void DisposeAllAds();
  void DisposeBannerAd();

  void SetupAds();
  bool CanShowInterstitial(bool shouldIgnoreLastDisplayTime);
  bool ShowInterstitial(bool shouldIgnoreLastDisplayTime = false);

  void HideBannerAd();
  void ShowBannerAd(bool shouldBeOnTop);
  void CallShowBannerAd() { ShowBannerAd(false); }
  void InvokeShowBannerAd(float delayInSeconds);
  void ShowBannertAdAfterLostFocusDelay();
  void ShowBannertAdAfterAppOpenAdDelay();
  void ShowRewardAd();
  void ShowRewardInterstitialAd();

  void SetInterstitialWaitMesssage(const std::string& message, const std::string& waitMessage);
  void ShowInterstitialWaitOverlay();
  void ShowInterstitialWaitOverlayThenShowInterstitialUsingInvoke(float delayTime);
  void CancelShowInterstitialWaitOverlayThenShowInterstitialUsingInvoke();
  void ShowInterstitialAfterWaitOverlay();
  void SendInterstitialClosedMessage();

  bool CanShowAppOpenAd();
  void ShowAppOpenAd();
  void OnAppOpenAdClosed();
  void ShowSplashScreen();
  void HideSplashScreen();

  void OnGDPRChanged(const std::string& choice);
  void OnGDPRChanged();

  // The background and foreground rules (screens that handle the application pause).
  void HandleApplicationPauseForAds(bool paused);

 private:
  void StopGameAudio();
  // What every rewarded format does before it shows: banner, pacing, silence.
  void BeforeRewardedAd();
  // The wait texts: the screen's when it is a ScreenController, else this object's.
  std::string& Message();
  std::string& WaitMessage();
  // Schedules one of the delayed operations by its name on the screen.
  void Later(const char* name, float seconds);

  eng::Component& self_;
  std::string message_;
  std::string waitMessage_ = "Please wait";
};

}  // namespace screens
