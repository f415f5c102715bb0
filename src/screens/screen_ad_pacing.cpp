/*
 * Decides when full-screen ads may appear and drives the ad controller around them, hiding the
 * banner and stopping the audio before a show. The hooks build a helper for each call, so what
 * must outlast a call lives in static fields shared by all screens. Delayed work goes through
 * Later, which schedules a named call on the screen's component and builds a new helper when it
 * fires. HideBannerAd clears bannerAdWasOn, so code that wants the banner remembered reads its
 * state first and writes it back afterwards.
 */
#include "screens/screen_ad_pacing.h"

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
#include "screens/screen_controller.h"

namespace screens {

// Compared with the unscaled clock: at 100 s CanShowInterstitial still refuses, from 150 s on this
// check passes.
float ScreenAdPacing::durationBeforeCanShowInterstitialInSeconds = 150;
float ScreenAdPacing::delayPerInterstitialInSeconds = 186;
// Zero means no ad yet and skips the spacing check. Rewarded ads and returns to the foreground
// stamp it too, so they also push back the next interstitial.
float ScreenAdPacing::lastInterstitialDisplayTimeInSeconds = 0;
// Set just before an interstitial or rewarded ad opens, so a pause caused by that ad can be told
// from the player leaving.
bool ScreenAdPacing::wasShowingInterstitialBeforeLostFocus = false;
float ScreenAdPacing::pauseStartTimeInSeconds = 0;
bool ScreenAdPacing::bannerAdWasOn = false;
bool ScreenAdPacing::bannerAdWasOnBeforeAppOpen = false;

namespace {
// A background period longer than this throws every ad away on return.
constexpr float kStaleAfterBackgroundSeconds = 7200;

// Each string is both the key for CancelInvoke and the text Later's callback compares. A new name
// needs a branch there, or its call fires and does nothing.
const char kShowBannerAfterLostFocus[] = "ShowBannertAdAfterLostFocusDelay";
const char kShowBannerAfterAppOpen[] = "ShowBannertAdAfterAppOpenAdDelay";
const char kShowInterstitialAfterWait[] = "ShowInterstitialAfterWaitOverlay";
const char kHideWaitOverlay[] = "HideInterstitialWaitOverlay";
const char kShowAppOpen[] = "ShowAppOpenAd";
const char kHideSplash[] = "HideSplashScreen";

// Follows the time scale, so spacing measured on it does not run down while Pause holds the scale
// at 0.
float GameClock() { return eng::Time::time(); }
float RealClock() { return eng::Time::unscaledTime(); }
}  // namespace

// Repeats the initial values above by hand, so a changed default or a new static must be entered
// in both places.
void ScreenAdPacing::ResetClassState() {
  durationBeforeCanShowInterstitialInSeconds = 150;
  delayPerInterstitialInSeconds = 186;
  lastInterstitialDisplayTimeInSeconds = 0;
  wasShowingInterstitialBeforeLostFocus = false;
  pauseStartTimeInSeconds = 0;
  bannerAdWasOn = false;
  bannerAdWasOnBeforeAppOpen = false;
}

// ---- delegations ----

void ScreenAdPacing::CreateFullscreenAd() { ads::AdMobController::CreateFullscreen(); }
void ScreenAdPacing::CreateRewardBasedVideo() { ads::AdMobController::CreateRewardBasedVideo(); }
bool ScreenAdPacing::IsInterstitialOpen() { return ads::AdMobController::IsInterstitialOpen(); }
bool ScreenAdPacing::IsInterstitialAvailable() { return ads::AdMobController::IsFullscreenLoaded(); }
void ScreenAdPacing::HideInterstitial() { ads::AdMobController::HideInterstitial(); }
bool ScreenAdPacing::IsRewardAdAvailable() { return ads::AdMobController::IsRewardVideoReady(); }
bool ScreenAdPacing::IsRewardInterstitialAdAvailable() { return ads::AdMobController::IsRewardInterstitialReady(); }
bool ScreenAdPacing::HasInterstitialWaitOverlay() { return ads::AdMobController::HasWaitOverlay(); }
void ScreenAdPacing::HideInterstitialWaitOverlay() { ads::AdMobController::HideWaitOverlay(); }

// Hiding first also cancels the pending re-show and forgets the remembered banner, so nothing
// tries to bring back a disposed one.
void ScreenAdPacing::DisposeAllAds() {
  HideBannerAd();
  ads::AdMobController::DisposeAllAds();
}

void ScreenAdPacing::DisposeBannerAd() {
  HideBannerAd();
  ads::AdMobController::DisposeBannerAd();
}

// ---- interstitials ----

void ScreenAdPacing::SetupAds() {
  eng::log::Debug("ScreenController::SetupAds");
  CreateFullscreenAd();
}

// Ignoring the last display time skips both waits, the one after startup and the one between ads,
// but an ad must still be loaded.
bool ScreenAdPacing::CanShowInterstitial(bool shouldIgnoreLastDisplayTime) {
  if (!shouldIgnoreLastDisplayTime) {
    if (RealClock() < durationBeforeCanShowInterstitialInSeconds) return false;
    // With an ad shown at 200 and a delay of 186, a request at 300 is refused (100 < 186) and one
    // at 386 passes.
    if (lastInterstitialDisplayTimeInSeconds != 0 &&
        GameClock() - lastInterstitialDisplayTimeInSeconds < delayPerInterstitialInSeconds)
      return false;
  }
  return ads::AdMobController::IsFullscreenLoaded();
}

// True means the show was requested from the ad controller. On false the banner, the audio and the
// pacing state are left as they were.
bool ScreenAdPacing::ShowInterstitial(bool shouldIgnoreLastDisplayTime) {
  const float t = GameClock();
  // With nothing loaded, one is asked for, so the next chance has an ad.
  if (!ads::AdMobController::IsFullscreenLoaded()) {
    ads::AdMobController::CreateFullscreen();
    return false;
  }
  if (!CanShowInterstitial(shouldIgnoreLastDisplayTime)) return false;
  // Read before HideBannerAd, which clears bannerAdWasOn, and written back after it. Without this
  // the return to the foreground would not know that a banner had been up.
  bool wasOn = ads::AdMobController::isBannerSetToVisibleByApp;
  // Delayed calls planned earlier must not fire while the interstitial is on screen.
  self_.CancelInvoke(kShowAppOpen);
  self_.CancelInvoke(kHideSplash);
  self_.CancelInvoke(kShowBannerAfterLostFocus);
  HideBannerAd();
  bannerAdWasOn = wasOn;
  StopGameAudio();
  // Set before the show, because the ad may send the application to the background and
  // HandleApplicationPauseForAds picks its branch by this flag.
  wasShowingInterstitialBeforeLostFocus = true;
  ads::AdMobController::ShowFullscreen();
  lastInterstitialDisplayTimeInSeconds = t;
  eng::log::Debug("ScreenController::ShowInterstitial shown at {}", t);
  return true;
}

// Either manager may be absent; its half is then skipped.
void ScreenAdPacing::StopGameAudio() {
  if (audio::MusicManager* m = audio::MusicManager::GetInstance()) m->StopMusic();
  if (audio::SoundFxManager* s = audio::SoundFxManager::GetInstance()) s->StopAllSounds();
}

// ---- banner ----

void ScreenAdPacing::HideBannerAd() {
  self_.CancelInvoke(kShowBannerAfterLostFocus);
  bannerAdWasOn = false;
  ads::AdMobController::HideBannerAd();
}

void ScreenAdPacing::ShowBannerAd(bool) {
  // No screen of this game shows a banner; only the pending re-show is dropped.
  self_.CancelInvoke(kShowBannerAfterLostFocus);
}

// Cancelling first leaves one pending re-show however often this is called, timed from the latest
// request.
void ScreenAdPacing::InvokeShowBannerAd(float delayInSeconds) {
  self_.CancelInvoke(kShowBannerAfterLostFocus);
  Later(kShowBannerAfterLostFocus, delayInSeconds);
}

// The flag is read when the delay ends, not when it was planned, so a hide in between wins.
void ScreenAdPacing::ShowBannertAdAfterLostFocusDelay() {
  if (bannerAdWasOn) ShowBannerAd(false);
}

// Works once per request: the flag is cleared before the call, so a second run returns at the top.
void ScreenAdPacing::ShowBannertAdAfterAppOpenAdDelay() {
  if (!bannerAdWasOnBeforeAppOpen) return;
  bannerAdWasOnBeforeAppOpen = false;
  ShowBannerAd(false);
}

// ---- rewarded ----

void ScreenAdPacing::BeforeRewardedAd() {
  // The same save and write-back around HideBannerAd as in ShowInterstitial.
  bool wasOn = ads::AdMobController::isBannerSetToVisibleByApp;
  HideBannerAd();
  bannerAdWasOn = wasOn;
  wasShowingInterstitialBeforeLostFocus = true;
  // A rewarded ad counts in the interstitial spacing: one opened at 500 holds back ordinary
  // interstitials until 686.
  lastInterstitialDisplayTimeInSeconds = GameClock();
  StopGameAudio();
}

void ScreenAdPacing::ShowRewardAd() {
  BeforeRewardedAd();
  ads::AdMobController::ShowRewardVideo();
}

void ScreenAdPacing::ShowRewardInterstitialAd() {
  BeforeRewardedAd();
  ads::AdMobController::ShowRewardInterstitialAd();
}

// ---- wait overlay ----

void ScreenAdPacing::SetInterstitialWaitMesssage(const std::string& message, const std::string& waitMessage) {
  Message() = message;
  WaitMessage() = waitMessage;
}

void ScreenAdPacing::ShowInterstitialWaitOverlay() {
  HideBannerAd();
  ads::AdMobController::SetWaitMessage(Message(), WaitMessage());
  ads::AdMobController::ShowWaitOverlay();
}

// The overlay appears at once and the ad follows after delayTime. A repeated call restarts the
// wait instead of queuing a second ad.
void ScreenAdPacing::ShowInterstitialWaitOverlayThenShowInterstitialUsingInvoke(float delayTime) {
  self_.CancelInvoke(kShowInterstitialAfterWait);
  ShowInterstitialWaitOverlay();
  Later(kShowInterstitialAfterWait, delayTime);
}

// Undoes both halves of the call above: the planned ad and the overlay already on screen.
void ScreenAdPacing::CancelShowInterstitialWaitOverlayThenShowInterstitialUsingInvoke() {
  self_.CancelInvoke(kShowInterstitialAfterWait);
  HideInterstitialWaitOverlay();
}

void ScreenAdPacing::ShowInterstitialAfterWaitOverlay() {
  self_.CancelInvoke(kShowInterstitialAfterWait);
  self_.CancelInvoke(kHideWaitOverlay);
  // Planned before the show is tried, so the overlay is due to go after 3 seconds whether or not
  // an ad appears.
  Later(kHideWaitOverlay, 3);
  // Whoever waits for the ad to close must go on when there is none.
  if (!ShowInterstitial(false)) SendInterstitialClosedMessage();
}

// Tells every listener the engine finds, not just those of this screen. Without a running engine
// nobody is told.
void ScreenAdPacing::SendInterstitialClosedMessage() {
  if (eng::Engine* e = eng::Engine::Current())
    for (ads::InterstitialAdListener* l : e->FindObjectsOfType<ads::InterstitialAdListener>())
      l->OnInterstitialClosed();
}

// ---- app open ----

bool ScreenAdPacing::CanShowAppOpenAd() {
  // The limit is a double, so 20 / 60 is a third of a minute and not zero. At 15 seconds after
  // startup, minutes is 0.25 and the ad is refused; at 30 seconds it is 0.5 and this check passes.
  double minutes = std::chrono::duration<double, std::ratio<60>>(eng::Time::UtcNow() - ScreenController::startupTime).count();
  if (minutes < MIN_SECONDS_BEFORE_APP_OPEN_AD_IS_SHOWN / 60) return false;
  if (lastInterstitialDisplayTimeInSeconds != 0 &&
      GameClock() - lastInterstitialDisplayTimeInSeconds < MIN_SECONDS_BETWEEN_APP_OPEN_ADS)
    return false;
  return ads::AdMobAppOpenAdManager::Instance()->CanShowAppOpenAd();
}

void ScreenAdPacing::ShowAppOpenAd() { eng::log::Debug("ScreenController::ShowAppOpenAd"); }
void ScreenAdPacing::ShowSplashScreen() { eng::log::Debug("ScreenController::ShowSplashScreen"); }
void ScreenAdPacing::HideSplashScreen() { eng::log::Debug("ScreenController::HideSplashScreen"); }

// Takes the splash down now and drops its timer, which would otherwise hide it a second time.
void ScreenAdPacing::OnAppOpenAdClosed() {
  self_.CancelInvoke(kHideSplash);
  HideSplashScreen();
  if (bannerAdWasOnBeforeAppOpen) {
    self_.CancelInvoke(kShowBannerAfterAppOpen);
    Later(kShowBannerAfterAppOpen, 3.1f);
  }
}

// ---- consent ----

void ScreenAdPacing::OnGDPRChanged(const std::string&) {
  // The order matters: ads obtained under the earlier choice go before SetupAds requests a new
  // one, which would otherwise be disposed along with them. The choice text itself is not read
  // here.
  DisposeAllAds();
  HideBannerAd();
  SetupAds();
  ShowBannerAd(false);
}

// Without a choice no new ad is requested.
void ScreenAdPacing::OnGDPRChanged() {
  DisposeAllAds();
  HideBannerAd();
}

// ---- background and foreground ----

void ScreenAdPacing::HandleApplicationPauseForAds(bool paused) {
  if (paused) {
    // Unscaled, and compared with the same clock on return, so the time scale does not distort the
    // length of the absence.
    pauseStartTimeInSeconds = RealClock();
    self_.CancelInvoke(kShowAppOpen);
    self_.CancelInvoke(kShowInterstitialAfterWait);
    // The first branch calls the controller directly because this class's HideBannerAd would clear
    // bannerAdWasOn, which was saved when the ad opened. In the other branch the banner's present
    // state is the one to remember.
    if (wasShowingInterstitialBeforeLostFocus) {
      // Our own ad took the screen: keep what the banner was before it.
      ads::AdMobController::HideBannerAd();
    } else {
      bool wasOn = ads::AdMobController::isBannerSetToVisibleByApp;
      HideBannerAd();
      bannerAdWasOn = wasOn;
    }
    return;
  }

  // Restarts the interstitial spacing: after a return at 1000, ordinary interstitials wait until
  // 1186.
  lastInterstitialDisplayTimeInSeconds = GameClock();
  // An absence of exactly 7200 seconds keeps the ads; a longer one drops them. DisposeAllAds also
  // clears bannerAdWasOn, so no banner re-show is planned below in that case.
  if (RealClock() - pauseStartTimeInSeconds > kStaleAfterBackgroundSeconds) DisposeAllAds();
  // The overlay must go here, because the next line cancels the delayed call that would have
  // removed it.
  HideInterstitialWaitOverlay();
  for (const char* n : {kShowInterstitialAfterWait, kHideWaitOverlay, kShowAppOpen, kHideSplash}) self_.CancelInvoke(n);
  const bool a = CanShowAppOpenAd();
  if (a) {
    ShowSplashScreen();
    Later(kHideSplash, 2);
  } else {
    if (!wasShowingInterstitialBeforeLostFocus) ads::AdMobAppOpenAdManager::shouldLoadAppOpenAdSignalReceived = true;
    HideSplashScreen();
  }
  if (bannerAdWasOn) {
    self_.CancelInvoke(kShowBannerAfterLostFocus);
    // After our own ad the re-show is planned 3.1 seconds ahead; on a plain return without an
    // app-open ad it is 2.1 seconds.
    if (wasShowingInterstitialBeforeLostFocus) {
      wasShowingInterstitialBeforeLostFocus = false;
      Later(kShowBannerAfterLostFocus, 3.1f);
    } else if (a) {
      bannerAdWasOnBeforeAppOpen = true;
      Later(kShowAppOpen, 1);
    } else {
      Later(kShowBannerAfterLostFocus, 2.1f);
    }
  } else if (!wasShowingInterstitialBeforeLostFocus && a) {
    bannerAdWasOnBeforeAppOpen = false;
    Later(kShowAppOpen, 0.5f);
  }
}

// Returns a reference, so SetInterstitialWaitMesssage writes into the screen itself. For other
// components the text sits in this helper and is lost with it.
std::string& ScreenAdPacing::Message() {
  if (auto* screen = dynamic_cast<ScreenController*>(&self_)) return screen->interstitialWaitOverlayMessage;
  return message_;
}

std::string& ScreenAdPacing::WaitMessage() {
  if (auto* screen = dynamic_cast<ScreenController*>(&self_)) return screen->interstitialWaitOverlayWaitMessage;
  return waitMessage_;
}

void ScreenAdPacing::Later(const char* name, float seconds) {
  // The call runs on a later frame, when this helper may be long gone: it finds
  // the screen again through its component (the record dies with the screen).
  eng::Component* self = &self_;
  // Copied into a std::string so that the comparisons in the callback compare text and not
  // pointers.
  std::string op = name;
  self_.Invoke(op, seconds, [self, op] {
    // Null for a component that is not a ScreenController; the wait-overlay branch then uses the
    // helper directly.
    auto* screen = dynamic_cast<ScreenController*>(self);
    ScreenAdPacing pacing(*self);
    if (op == kShowInterstitialAfterWait) {
      if (screen) screen->ShowInterstitialAfterWaitOverlay();  // screens may replace it
      else pacing.ShowInterstitialAfterWaitOverlay();
    } else if (op == kShowBannerAfterLostFocus) {
      pacing.ShowBannertAdAfterLostFocusDelay();
    } else if (op == kShowBannerAfterAppOpen) {
      pacing.ShowBannertAdAfterAppOpenAdDelay();
    } else if (op == kHideWaitOverlay) {
      pacing.HideInterstitialWaitOverlay();
    } else if (op == kShowAppOpen) {
      pacing.ShowAppOpenAd();
    } else if (op == kHideSplash) {
      pacing.HideSplashScreen();
    }
  });
}

namespace {

// Holds no state: each call builds a temporary ScreenAdPacing around the screen it is given, so
// one instance serves every screen.
class PacedScreenAdHooks : public ScreenAdHooks {
 public:
  void SetupAds(ScreenController& s) override { ScreenAdPacing(s).SetupAds(); }
  bool CanShowInterstitial(ScreenController& s, bool ignore) override {
    return ScreenAdPacing(s).CanShowInterstitial(ignore);
  }
  bool ShowInterstitial(ScreenController& s, bool ignore) override { return ScreenAdPacing(s).ShowInterstitial(ignore); }
  void ShowInterstitialAfterWaitOverlay(ScreenController& s) override {
    ScreenAdPacing(s).ShowInterstitialAfterWaitOverlay();
  }
  void HideBannerAd(ScreenController& s) override { ScreenAdPacing(s).HideBannerAd(); }
  void ShowBannerAd(ScreenController& s, bool top) override { ScreenAdPacing(s).ShowBannerAd(top); }
  void InvokeShowBannerAd(ScreenController& s, float delay) override { ScreenAdPacing(s).InvokeShowBannerAd(delay); }
  void OnGDPRChanged(ScreenController& s, const std::string& choice) override {
    ScreenAdPacing(s).OnGDPRChanged(choice);
  }
  void OnGDPRChanged(ScreenController& s) override { ScreenAdPacing(s).OnGDPRChanged(); }
  void OnApplicationPause(ScreenController& s, bool paused) override {
    ScreenAdPacing(s).HandleApplicationPauseForAds(paused);
  }
  void OnAppOpenAdClosed(ScreenController& s) override { ScreenAdPacing(s).OnAppOpenAdClosed(); }
};

}  // namespace

std::unique_ptr<ScreenAdHooks> ScreenAdPacing::MakeScreenHooks() { return std::make_unique<PacedScreenAdHooks>(); }

}  // namespace screens
