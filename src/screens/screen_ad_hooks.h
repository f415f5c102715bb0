#pragma once
// The advertising side of every screen: whether a full-screen ad may be shown
// now, showing it with the game silenced, the banner bookkeeping around
// full-screen ads and background periods, the rules for coming back to the
// foreground, and the reset after a consent change. The ad work itself is the ad
// controller's. All pacing state is class-level so it survives screen loads.
//
// The screen controller base mixes this in; `self` is the screen's component, on
// which the delayed calls run (they die with the screen).
#include <chrono>
#include <string>

namespace eng {
class Component;
}

class ScreenAdHooks {
 public:
  using WallTime = std::chrono::system_clock::time_point;

  static float durationBeforeCanShowInterstitialInSeconds;
  static float delayPerInterstitialInSeconds;
  static float lastInterstitialDisplayTimeInSeconds;
  static bool wasShowingInterstitialBeforeLostFocus;
  static float pauseStartTimeInSeconds;
  static bool bannerAdWasOn;
  static bool bannerAdWasOnBeforeAppOpen;
  static constexpr double MIN_SECONDS_BEFORE_APP_OPEN_AD_IS_SHOWN = 20;
  static constexpr double MIN_SECONDS_BETWEEN_APP_OPEN_ADS = 20;
  // When the first screen of the process was created; the app-open rule counts from it.
  static WallTime startupTime;
  static void ResetClassState();

  std::string interstitialWaitOverlayMessage;
  std::string interstitialWaitOverlayWaitMessage = "Please wait";

  explicit ScreenAdHooks(eng::Component& self) : self_(self) {}
  virtual ~ScreenAdHooks() = default;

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
  virtual void ShowInterstitialAfterWaitOverlay();
  void SendInterstitialClosedMessage();

  bool CanShowAppOpenAd();
  void ShowAppOpenAd();
  void OnAppOpenAdClosed();
  void ShowSplashScreen();
  void HideSplashScreen();

  virtual void OnGDPRChanged(const std::string& choice);
  void OnGDPRChanged();

  // The background and foreground rules (screens that handle the application pause).
  void HandleApplicationPauseForAds(bool paused);

  // Registers the messages the ad side sends to every screen ("OnAppOpenAdClosed",
  // "OnGDPRChanged"); the screen calls it from its creation step.
  void RegisterAdMessages();

 private:
  void StopGameAudio();
  eng::Component& self_;
};
