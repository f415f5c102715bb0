#pragma once
// The advertising side of every screen controller: interstitial pacing, the
// banner bookkeeping, the rules run when the application goes to the background
// and comes back, and the reset after a consent change.
//
// ScreenController forwards each of these operations to the hooks installed with
// ScreenController::SetAdHooks. These defaults are installed when nothing else is
// (a build or a test without ads): they show nothing, answer "no ad", and say so
// in the log. The game's assembly (app::MakeGameEngine) installs the pacing's
// hooks (ScreenAdPacing::MakeScreenHooks), which run each operation through the ad
// pacing of the screen it is for. Each operation gets the screen controller it
// runs for, so delayed calls (the banner re-show) can be scheduled on that screen
// and die with it.
#include <string>

namespace screens {

class ScreenController;

class ScreenAdHooks {
 public:
  virtual ~ScreenAdHooks() = default;

  // Requests an interstitial when a screen starts.
  virtual void SetupAds(ScreenController& screen);
  virtual bool CanShowInterstitial(ScreenController& screen, bool shouldIgnoreLastDisplayTime);
  // True when an interstitial was shown.
  virtual bool ShowInterstitial(ScreenController& screen, bool shouldIgnoreLastDisplayTime);
  virtual void ShowInterstitialAfterWaitOverlay(ScreenController& screen);
  virtual void HideBannerAd(ScreenController& screen);
  virtual void ShowBannerAd(ScreenController& screen, bool shouldBeOnTop);
  virtual void InvokeShowBannerAd(ScreenController& screen, float delayInSeconds);
  // The consent choice changed ("pa" or "npa"); with no choice: dispose and hide only.
  virtual void OnGDPRChanged(ScreenController& screen, const std::string& choice);
  virtual void OnGDPRChanged(ScreenController& screen);
  // The application went to the background (true) or came back (false); only for
  // screens that handle the pause.
  virtual void OnApplicationPause(ScreenController& screen, bool paused);
  // An app-open ad has closed (the ad relay tells every screen).
  virtual void OnAppOpenAdClosed(ScreenController& screen);
};

}  // namespace screens
