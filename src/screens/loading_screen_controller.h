#pragma once
// The loading screens: every screen change that may take time, and every change at
// the end of a level, goes through one. It loads the next screen in the background
// with activation held, shows a progress bar, and, when asked to and the pacing
// rules allow, shows an interstitial before it lets the new screen take over.
//
// Callers set the class-level nextSceneName (and, after a level,
// shouldShowInterstitial) and load "LoadingScene"; GoThrough does both.
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "screens/screen_controller.h"

namespace eng {
struct AsyncLoad;
class GameObject;
class Slider;
}  // namespace eng

namespace screens {

class LoadingScreenController : public ScreenController {
 public:
  // Back to the values of a fresh start (each new engine).
  static void ResetClassState();
  // ---- class-level ----
  static std::string nextSceneName;     // never cleared
  static bool shouldShowInterstitial;   // one-shot request, consumed by every start
  static bool isFirstTime;              // until the first loading screen asked for an ad load

  // Sets the next screen (and the interstitial request) and loads "LoadingScene".
  static void GoThrough(const std::string& sceneName, bool withInterstitial = false);

  // ---- authored ----
  std::string firstSceneName = "TitleScene";
  eng::Ref<eng::Slider> progressBar;
  eng::Ref<eng::GameObject> icon;
  bool shouldAdjustLoadingProgressWhenShowingInterstitial = false;
  float beforeInterstitialWaitTimeInSeconds = 2;

  // ---- state ----
  int counter = 10;
  std::shared_ptr<eng::AsyncLoad> async;
  bool shouldShowInterstitialInThisInstance = false;
  bool isWaitingToShowInterstitial = false;
  bool hasShownInterstitial = false;
  bool hasReturnedFromPause = false;
  float startTimeSeconds = 0;
  float interstitialDisplayTimeInSeconds = -1;
  bool hasShownFullProgressBar = false;
  int fullProgressBarCountdown = 10;

  LoadingScreenController();
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  std::string DumpState() const override;

  void OnInterstitialClosedSignalFromListener();
  bool HasShownFullProgressBarOrTheresNoProgressBar() const;
  void UpdateProgressBar();

  // One frame of the bar and of the release rules, as plain values, so the rules
  // can be checked without a screen.
  struct Frame {
    float elapsed = 0;           // real seconds since the screen started
    float wait = 2;              // beforeInterstitialWaitTimeInSeconds
    bool adjusting = false;      // the bar is split between the ad wait and the load
    bool showsInterstitial = false;
    bool isWaiting = false;      // the ad's waiting time has not elapsed yet
    bool hasShown = false;
    bool focusBack = false;      // focus came back after the ad
    float sinceShown = -1;       // real seconds since the ad was shown; <0: not shown
    bool hasLoad = false;
    bool activationHeld = true;
    float loadProgress = 0;
    bool fullBarShown = false;   // before this frame's bar update
  };
  struct Outcome {
    float barValue = 0;          // before the bar's range caps it
    bool allowActivation = false;
  };
  static Outcome Evaluate(const Frame& f);

 private:
  // Whether the interstitial this screen showed is still on screen.
  bool IsInterstitialOpen() const;
  // Starts the music the ad stopped again, once.
  void ResumeMusicAfterAd();
  bool musicStoppedForAd_ = false;
};

}  // namespace screens
