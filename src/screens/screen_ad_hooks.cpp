#include "screens/screen_ad_hooks.h"

#include <exception>

#include "ads/admob_app_open_ad_manager.h"
#include "ads/admob_controller.h"
#include "ads/interstitial_ad_listener.h"
#include "audio/music_manager.h"
#include "audio/sound_fx_manager.h"
#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

float ScreenAdHooks::durationBeforeCanShowInterstitialInSeconds = 150;
float ScreenAdHooks::delayPerInterstitialInSeconds = 186;
float ScreenAdHooks::lastInterstitialDisplayTimeInSeconds = 0;
bool ScreenAdHooks::wasShowingInterstitialBeforeLostFocus = false;
float ScreenAdHooks::pauseStartTimeInSeconds = 0;
bool ScreenAdHooks::bannerAdWasOn = false;
bool ScreenAdHooks::bannerAdWasOnBeforeAppOpen = false;
ScreenAdHooks::WallTime ScreenAdHooks::startupTime{};

namespace {
// A background period longer than this throws every ad away on return.
constexpr float kStaleAfterBackgroundSeconds = 7200;

const char kShowBannerAfterLostFocus[] = "ShowBannertAdAfterLostFocusDelay";
const char kShowBannerAfterAppOpen[] = "ShowBannertAdAfterAppOpenAdDelay";
const char kShowInterstitialAfterWait[] = "ShowInterstitialAfterWaitOverlay";
const char kHideWaitOverlay[] = "HideInterstitialWaitOverlay";
const char kShowAppOpen[] = "ShowAppOpenAd";
const char kHideSplash[] = "HideSplashScreen";

float GameClock() { return eng::Time::time(); }
float RealClock() { return eng::Time::unscaledTime(); }
}  // namespace

void ScreenAdHooks::ResetClassState() {
  durationBeforeCanShowInterstitialInSeconds = 150;
  delayPerInterstitialInSeconds = 186;
  lastInterstitialDisplayTimeInSeconds = 0;
  wasShowingInterstitialBeforeLostFocus = false;
  pauseStartTimeInSeconds = 0;
  bannerAdWasOn = false;
  bannerAdWasOnBeforeAppOpen = false;
  startupTime = {};
}

// ---- delegations ----

void ScreenAdHooks::CreateFullscreenAd() { AdMobController::CreateFullscreen(); }
void ScreenAdHooks::CreateRewardBasedVideo() { AdMobController::CreateRewardBasedVideo(); }
bool ScreenAdHooks::IsInterstitialOpen() { return AdMobController::IsInterstitialOpen(); }
bool ScreenAdHooks::IsInterstitialAvailable() { return AdMobController::IsFullscreenLoaded(); }
void ScreenAdHooks::HideInterstitial() { AdMobController::HideInterstitial(); }
bool ScreenAdHooks::IsRewardAdAvailable() { return AdMobController::IsRewardVideoReady(); }
bool ScreenAdHooks::IsRewardInterstitialAdAvailable() { return AdMobController::IsRewardInterstitialReady(); }
bool ScreenAdHooks::HasInterstitialWaitOverlay() { return AdMobController::HasWaitOverlay(); }
void ScreenAdHooks::HideInterstitialWaitOverlay() { AdMobController::HideWaitOverlay(); }

void ScreenAdHooks::DisposeAllAds() {
  HideBannerAd();
  AdMobController::DisposeAllAds();
}

void ScreenAdHooks::DisposeBannerAd() {
  HideBannerAd();
  AdMobController::DisposeBannerAd();
}

// ---- interstitials ----

void ScreenAdHooks::SetupAds() {
  eng::log::Debug("ScreenController::SetupAds");
  CreateFullscreenAd();
}

bool ScreenAdHooks::CanShowInterstitial(bool shouldIgnoreLastDisplayTime) {
  if (!shouldIgnoreLastDisplayTime) {
    if (RealClock() < durationBeforeCanShowInterstitialInSeconds) return false;
    if (lastInterstitialDisplayTimeInSeconds != 0 &&
        GameClock() - lastInterstitialDisplayTimeInSeconds < delayPerInterstitialInSeconds)
      return false;
  }
  return AdMobController::IsFullscreenLoaded();
}

bool ScreenAdHooks::ShowInterstitial(bool shouldIgnoreLastDisplayTime) {
  const float t = GameClock();
  // With nothing loaded, one is asked for, so the next chance has an ad.
  if (!AdMobController::IsFullscreenLoaded()) {
    AdMobController::CreateFullscreen();
    return false;
  }
  if (!CanShowInterstitial(shouldIgnoreLastDisplayTime)) return false;
  bool wasOn = AdMobController::isBannerSetToVisibleByApp;
  self_.CancelInvoke(kShowAppOpen);
  self_.CancelInvoke(kHideSplash);
  self_.CancelInvoke(kShowBannerAfterLostFocus);
  HideBannerAd();
  bannerAdWasOn = wasOn;
  StopGameAudio();
  wasShowingInterstitialBeforeLostFocus = true;
  AdMobController::ShowFullscreen();
  lastInterstitialDisplayTimeInSeconds = t;
  eng::log::Debug("ScreenController::ShowInterstitial shown at {}", t);
  return true;
}

void ScreenAdHooks::StopGameAudio() {
  if (MusicManager* m = MusicManager::GetInstance()) m->StopMusic();
  if (SoundFxManager* s = SoundFxManager::GetInstance()) s->StopAllSounds();
}

// ---- banner ----

void ScreenAdHooks::HideBannerAd() {
  self_.CancelInvoke(kShowBannerAfterLostFocus);
  bannerAdWasOn = false;
  AdMobController::HideBannerAd();
}

void ScreenAdHooks::ShowBannerAd(bool) {
  // No screen of this game shows a banner; only the pending re-show is dropped.
  self_.CancelInvoke(kShowBannerAfterLostFocus);
}

void ScreenAdHooks::InvokeShowBannerAd(float delayInSeconds) {
  self_.CancelInvoke(kShowBannerAfterLostFocus);
  self_.Invoke(kShowBannerAfterLostFocus, delayInSeconds, [this] { ShowBannertAdAfterLostFocusDelay(); });
}

void ScreenAdHooks::ShowBannertAdAfterLostFocusDelay() {
  if (bannerAdWasOn) ShowBannerAd(false);
}

void ScreenAdHooks::ShowBannertAdAfterAppOpenAdDelay() {
  if (!bannerAdWasOnBeforeAppOpen) return;
  bannerAdWasOnBeforeAppOpen = false;
  ShowBannerAd(false);
}

// ---- rewarded ----

void ScreenAdHooks::ShowRewardAd() {
  bool wasOn = AdMobController::isBannerSetToVisibleByApp;
  HideBannerAd();
  bannerAdWasOn = wasOn;
  wasShowingInterstitialBeforeLostFocus = true;
  lastInterstitialDisplayTimeInSeconds = GameClock();
  StopGameAudio();
  AdMobController::ShowRewardVideo();
}

void ScreenAdHooks::ShowRewardInterstitialAd() {
  bool wasOn = AdMobController::isBannerSetToVisibleByApp;
  HideBannerAd();
  bannerAdWasOn = wasOn;
  wasShowingInterstitialBeforeLostFocus = true;
  lastInterstitialDisplayTimeInSeconds = GameClock();
  StopGameAudio();
  AdMobController::ShowRewardInterstitialAd();
}

// ---- wait overlay ----

void ScreenAdHooks::SetInterstitialWaitMesssage(const std::string& message, const std::string& waitMessage) {
  interstitialWaitOverlayMessage = message;
  interstitialWaitOverlayWaitMessage = waitMessage;
}

void ScreenAdHooks::ShowInterstitialWaitOverlay() {
  HideBannerAd();
  AdMobController::SetWaitMessage(interstitialWaitOverlayMessage, interstitialWaitOverlayWaitMessage);
  AdMobController::ShowWaitOverlay();
}

void ScreenAdHooks::ShowInterstitialWaitOverlayThenShowInterstitialUsingInvoke(float delayTime) {
  self_.CancelInvoke(kShowInterstitialAfterWait);
  ShowInterstitialWaitOverlay();
  self_.Invoke(kShowInterstitialAfterWait, delayTime, [this] { ShowInterstitialAfterWaitOverlay(); });
}

void ScreenAdHooks::CancelShowInterstitialWaitOverlayThenShowInterstitialUsingInvoke() {
  self_.CancelInvoke(kShowInterstitialAfterWait);
  HideInterstitialWaitOverlay();
}

void ScreenAdHooks::ShowInterstitialAfterWaitOverlay() {
  self_.CancelInvoke(kShowInterstitialAfterWait);
  self_.CancelInvoke(kHideWaitOverlay);
  self_.Invoke(kHideWaitOverlay, 3, [this] { HideInterstitialWaitOverlay(); });
  // Whoever waits for the ad to close must go on when there is none.
  if (!ShowInterstitial(false)) SendInterstitialClosedMessage();
}

void ScreenAdHooks::SendInterstitialClosedMessage() {
  if (eng::Engine* e = eng::Engine::Current())
    for (InterstitialAdListener* l : e->FindObjectsOfType<InterstitialAdListener>()) l->OnInterstitialClosed();
}

// ---- app open ----

bool ScreenAdHooks::CanShowAppOpenAd() {
  double minutes = std::chrono::duration<double, std::ratio<60>>(eng::Time::UtcNow() - startupTime).count();
  if (minutes < MIN_SECONDS_BEFORE_APP_OPEN_AD_IS_SHOWN / 60) return false;
  if (lastInterstitialDisplayTimeInSeconds != 0 &&
      GameClock() - lastInterstitialDisplayTimeInSeconds < MIN_SECONDS_BETWEEN_APP_OPEN_ADS)
    return false;
  return AdMobAppOpenAdManager::Instance()->CanShowAppOpenAd();
}

void ScreenAdHooks::ShowAppOpenAd() { eng::log::Debug("ScreenController::ShowAppOpenAd"); }
void ScreenAdHooks::ShowSplashScreen() { eng::log::Debug("ScreenController::ShowSplashScreen"); }
void ScreenAdHooks::HideSplashScreen() { eng::log::Debug("ScreenController::HideSplashScreen"); }

void ScreenAdHooks::OnAppOpenAdClosed() {
  self_.CancelInvoke(kHideSplash);
  HideSplashScreen();
  if (bannerAdWasOnBeforeAppOpen) {
    self_.CancelInvoke(kShowBannerAfterAppOpen);
    self_.Invoke(kShowBannerAfterAppOpen, 3.1f, [this] { ShowBannertAdAfterAppOpenAdDelay(); });
  }
}

// ---- consent ----

void ScreenAdHooks::OnGDPRChanged(const std::string&) {
  DisposeAllAds();
  HideBannerAd();
  SetupAds();
  ShowBannerAd(false);
}

void ScreenAdHooks::OnGDPRChanged() {
  DisposeAllAds();
  HideBannerAd();
}

// ---- background and foreground ----

void ScreenAdHooks::HandleApplicationPauseForAds(bool paused) {
  if (paused) {
    pauseStartTimeInSeconds = RealClock();
    self_.CancelInvoke(kShowAppOpen);
    self_.CancelInvoke(kShowInterstitialAfterWait);
    if (wasShowingInterstitialBeforeLostFocus) {
      // Our own ad took the screen: keep what the banner was before it.
      AdMobController::HideBannerAd();
    } else {
      bool wasOn = AdMobController::isBannerSetToVisibleByApp;
      HideBannerAd();
      bannerAdWasOn = wasOn;
    }
    return;
  }

  lastInterstitialDisplayTimeInSeconds = GameClock();
  if (RealClock() - pauseStartTimeInSeconds > kStaleAfterBackgroundSeconds) DisposeAllAds();
  HideInterstitialWaitOverlay();
  for (const char* n : {kShowInterstitialAfterWait, kHideWaitOverlay, kShowAppOpen, kHideSplash}) self_.CancelInvoke(n);
  const bool a = CanShowAppOpenAd();
  if (a) {
    ShowSplashScreen();
    self_.Invoke(kHideSplash, 2, [this] { HideSplashScreen(); });
  } else {
    if (!wasShowingInterstitialBeforeLostFocus) AdMobAppOpenAdManager::shouldLoadAppOpenAdSignalReceived = true;
    HideSplashScreen();
  }
  if (bannerAdWasOn) {
    self_.CancelInvoke(kShowBannerAfterLostFocus);
    if (wasShowingInterstitialBeforeLostFocus) {
      wasShowingInterstitialBeforeLostFocus = false;
      self_.Invoke(kShowBannerAfterLostFocus, 3.1f, [this] { ShowBannertAdAfterLostFocusDelay(); });
    } else if (a) {
      bannerAdWasOnBeforeAppOpen = true;
      self_.Invoke(kShowAppOpen, 1, [this] { ShowAppOpenAd(); });
    } else {
      self_.Invoke(kShowBannerAfterLostFocus, 2.1f, [this] { ShowBannertAdAfterLostFocusDelay(); });
    }
  } else if (!wasShowingInterstitialBeforeLostFocus && a) {
    bannerAdWasOnBeforeAppOpen = false;
    self_.Invoke(kShowAppOpen, 0.5f, [this] { ShowAppOpenAd(); });
  }
}

void ScreenAdHooks::RegisterAdMessages() {
  self_.HandleMessage("OnAppOpenAdClosed", [this](const eng::Value&) { OnAppOpenAdClosed(); });
  self_.HandleMessage("OnGDPRChanged", [this](const eng::Value& v) { OnGDPRChanged(eng::AsString(v)); });
}
