#include "screens/loading_screen_controller.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "ads/admob_controller.h"
#include "ads/interstitial_ad_listener.h"
#include "audio/music_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/slider.h"
#include "game/game_event_manager.h"

namespace screens {

std::string LoadingScreenController::nextSceneName;
bool LoadingScreenController::shouldShowInterstitial = false;
bool LoadingScreenController::isFirstTime = true;

void LoadingScreenController::ResetClassState() {
  nextSceneName.clear();
  shouldShowInterstitial = false;
  isFirstTime = true;
  // A started game is the screen to come back to through the loading screen.
  game::GameEventManager::recordNextSceneName = [](const std::string& sceneName) { nextSceneName = sceneName; };
}

namespace {

// The load counts as ready from this progress on (the engine holds it at 0.9).
constexpr float kReadyProgress = 0.85f;

}  // namespace

void LoadingScreenController::GoThrough(const std::string& sceneName, bool withInterstitial) {
  nextSceneName = sceneName;
  if (withInterstitial) shouldShowInterstitial = true;
  eng::Engine::Get().LoadScene("LoadingScene");
}

LoadingScreenController::LoadingScreenController() {
  HandleMessage("OnInterstitialClosedSignalFromListener",
                [this](const eng::Value&) { OnInterstitialClosedSignalFromListener(); });
}

void LoadingScreenController::Start() {
  if (nextSceneName.empty()) nextSceneName = firstSceneName;
  startTimeSeconds = eng::Time::unscaledTime();
  if (progressBar) {
    progressBar->SetMinValue(0);
    progressBar->SetMaxValue(100);
  }
  if (shouldShowInterstitial && CanShowInterstitial(false)) {
    HideBannerAd();
    shouldShowInterstitialInThisInstance = true;
    isWaitingToShowInterstitial = true;
    shouldShowInterstitial = false;
    if (icon) icon->SetActive(false);
  } else {
    shouldShowInterstitialInThisInstance = false;
    shouldShowInterstitial = false;
    isWaitingToShowInterstitial = false;
  }
}

void LoadingScreenController::Update() {
  UpdateProgressBar();
  if (shouldShowInterstitialInThisInstance) {
    if (isWaitingToShowInterstitial &&
        eng::Time::unscaledTime() - startTimeSeconds > beforeInterstitialWaitTimeInSeconds) {
      isWaitingToShowInterstitial = false;
      // Showing the ad stops the music; it goes on once the ad is over.
      const audio::MusicManager* music = audio::MusicManager::GetInstance();
      musicStoppedForAd_ = music && music->IsPlaying();
      if (ShowInterstitial()) {
        // The listener tells this screen when the ad has closed.
        if (ads::InterstitialAdListener* l = ads::InterstitialAdListener::Instance()) l->handler = gameObject();
        interstitialDisplayTimeInSeconds = eng::Time::unscaledTime();
        hasShownInterstitial = true;
      } else {
        // No ad after all: from now on this is a loading screen without one, so
        // the load goes as soon as it is ready. Held back for a full bar, it would
        // wait the whole minute: the bar stays at 0.6 of its shares while an ad
        // is planned and never fills.
        eng::log::Info("LoadingScreenController: the interstitial could not be shown; going on to \"{}\"",
                       nextSceneName);
        shouldShowInterstitialInThisInstance = false;
        if (icon) icon->SetActive(true);
        ResumeMusicAfterAd();
        if (async && async->progress >= kReadyProgress) async->allowSceneActivation = true;
      }
    }
    if (hasShownInterstitial) {
      if (!hasReturnedFromPause) return;
      if (!IsInterstitialOpen() && async && HasShownFullProgressBarOrTheresNoProgressBar())
        async->allowSceneActivation = true;
    }
  }
  --counter;
  if (counter == 1) {
    async = eng::Engine::Get().LoadSceneAsync(nextSceneName);
    if (!async && nextSceneName != firstSceneName) {
      // A screen that does not exist would keep the player here for ever.
      eng::log::Error("LoadingScreenController::Update: no screen \"{}\", going to \"{}\"", nextSceneName,
                      firstSceneName);
      nextSceneName = firstSceneName;
      async = eng::Engine::Get().LoadSceneAsync(nextSceneName);
    }
    if (async) async->allowSceneActivation = false;
  } else if (counter == 6) {
    if (isFirstTime) SetupAds();
    isFirstTime = false;
  }
}

LoadingScreenController::Outcome LoadingScreenController::Evaluate(const Frame& f) {
  Outcome out;
  float adShare = 0;
  if (f.adjusting && f.showsInterstitial) {
    if (f.hasShown || f.wait <= 0) {
      adShare = 50;
    } else {
      // The ad's half of the bar fills over the waiting time. Only the bar reads
      // the limited time: the release rules below need the real one, or a screen
      // whose ad never shows would wait for ever.
      const float e = std::min(f.elapsed, f.wait);
      adShare = e * 100 / f.wait * 0.5f;
    }
  }
  float loadShare = 0;
  if (f.hasLoad) loadShare = f.loadProgress * (f.showsInterstitial && f.adjusting ? 50 : 100);

  if (f.hasLoad && f.activationHeld && f.loadProgress >= kReadyProgress) {
    if (!f.showsInterstitial) {
      out.allowActivation = true;
    } else {
      const float e = f.elapsed;
      const bool full = f.fullBarShown;
      out.allowActivation = (e > 20 && full) || (!f.isWaiting && e > f.wait + 1 && full) ||
                            (f.hasShown && f.focusBack && full) || (f.focusBack && e > 5 && full) || e > 60;
    }
  }
  const bool adPending = f.showsInterstitial && (!f.hasShown || (f.sinceShown >= 0 && f.sinceShown < 1));
  out.barValue = adPending ? (loadShare + adShare) * 0.6f : loadShare + adShare + 10;
  return out;
}

void LoadingScreenController::UpdateProgressBar() {
  const float now = eng::Time::unscaledTime();
  Frame f;
  f.elapsed = now - startTimeSeconds;
  f.wait = beforeInterstitialWaitTimeInSeconds;
  f.adjusting = shouldAdjustLoadingProgressWhenShowingInterstitial;
  f.showsInterstitial = shouldShowInterstitialInThisInstance;
  f.isWaiting = isWaitingToShowInterstitial;
  f.hasShown = hasShownInterstitial;
  f.focusBack = hasReturnedFromPause;
  f.sinceShown = interstitialDisplayTimeInSeconds < 0 ? -1 : now - interstitialDisplayTimeInSeconds;
  f.hasLoad = async != nullptr;
  f.activationHeld = async && !async->allowSceneActivation;
  f.loadProgress = async ? async->progress : 0;
  f.fullBarShown = HasShownFullProgressBarOrTheresNoProgressBar();
  const Outcome o = Evaluate(f);
  if (o.allowActivation) async->allowSceneActivation = true;
  if (progressBar) {
    progressBar->SetValue(o.barValue);
    if (o.barValue >= 100) {
      hasShownFullProgressBar = true;
      --fullProgressBarCountdown;
    }
  }
}

bool LoadingScreenController::HasShownFullProgressBarOrTheresNoProgressBar() const {
  return !progressBar || (hasShownFullProgressBar && fullProgressBarCountdown <= 0);
}

void LoadingScreenController::OnInterstitialClosedSignalFromListener() {
  ResumeMusicAfterAd();
  if (async) async->allowSceneActivation = true;
}

void LoadingScreenController::ResumeMusicAfterAd() {
  // The tune that played before the ad starts again (unless the player has
  // turned music off meanwhile); the next screen keeps it or swaps in its own.
  if (!musicStoppedForAd_) return;
  musicStoppedForAd_ = false;
  if (audio::MusicManager* music = audio::MusicManager::GetInstance()) music->TurnOn(music->IsOn(), false);
}

void LoadingScreenController::OnApplicationPause(bool paused) {
  if (paused) HideBannerAd();
}

void LoadingScreenController::OnApplicationFocus(bool focused) {
  if (!focused) return;
  if (hasShownInterstitial) {
    hasReturnedFromPause = true;
    ResumeMusicAfterAd();
  }
  HideBannerAd();
}

std::string LoadingScreenController::DumpState() const {
  nlohmann::json j = {{"nextSceneName", nextSceneName},
                      {"counter", counter},
                      {"showsInterstitial", shouldShowInterstitialInThisInstance},
                      {"hasShownInterstitial", hasShownInterstitial},
                      {"bar", progressBar ? progressBar->value() : -1.0f},
                      {"loadProgress", async ? async->progress : 0.0f}};
  return j.dump();
}

bool LoadingScreenController::IsInterstitialOpen() const { return ads::AdMobController::IsInterstitialOpen(); }

}  // namespace screens
