/*
 * Carries signals raised by SDK handlers into the frame loop. Update runs RelayStep, which first
 * lets the controller process its events, then announces a closed app open ad, starts at most one
 * follow-up load and finally hides a banner the app does not want visible. The load switches
 * decide whether a signal leads to a load; a blocked signal is still consumed.
 */
#include "ads/admob_listener.h"

#include <nlohmann/json.hpp>

#include "ads/admob_app_open_ad_manager.h"
#include "ads/admob_controller.h"
#include "ads/admob_internal.h"
#include "ads/single_instance.h"
#include "engine/core/engine.h"

namespace ads {

using admob_internal::Guarded;

eng::Ref<AdMobListener> AdMobListener::_instance;
std::atomic<bool> AdMobListener::shouldHandleAppOpenAdClosed{false};
// Not owned; RelayStep fills it once the settings are up and app open ads are on, and tries again
// each frame until it succeeds.
AdMobAppOpenAdManager* AdMobListener::appOpenAdManager = nullptr;
int32_t AdMobListener::appOpenLoadRequestCount = 0;
AdMobListener::LoadSwitches AdMobListener::loadSwitches;

void AdMobListener::ResetClassState() {
  _instance.reset();
  shouldHandleAppOpenAdClosed = false;
  appOpenAdManager = nullptr;
  appOpenLoadRequestCount = 0;
  loadSwitches = {};
}

void AdMobListener::Awake() {
  KeepFirstInstance(_instance, this);
}

void AdMobListener::OnDestroy() {
  if (_instance.get() == this) _instance.reset();
}

void AdMobListener::Update() { RelayStep(); }

void AdMobListener::RelayStep() {
  using C = AdMobController;
  // What the SDK's handlers left for the frame loop: failed ads to drop, reward
  // outcomes to tell the listeners.
  C::ProcessSdkEvents();

  if (C::shouldLoadRewardedBasedVideoAdSignalReceived)
    eng::log::Debug("AdMobListener: rewarded signal; loaded={} shown={} completed={}", C::isRewardVideoLoaded.load(),
                    C::isRewardVideoShown.load(), C::isRewardVideoCompleted.load());

  if (shouldHandleAppOpenAdClosed) {
    // Every screen controller answers this message.
    if (eng::Engine* e = eng::Engine::Current()) e->SendMessageToAll("OnAppOpenAdClosed");
    shouldHandleAppOpenAdClosed = false;
  }

  const LoadSwitches& s = loadSwitches;
  if (!appOpenAdManager && s.settingsUp && s.appOpenAds)
    Guarded("AdMobListener", [] { appOpenAdManager = AdMobAppOpenAdManager::Instance(); });

  // One load signal a frame: app open first, then rewarded interstitial, then rewarded.
  if (appOpenAdManager && AdMobAppOpenAdManager::shouldLoadAppOpenAdSignalReceived) {
    // Lowered before the load, so a signal raised during LoadAd is kept for the next frame.
    AdMobAppOpenAdManager::shouldLoadAppOpenAdSignalReceived = false;
    // Thins out app open reloads. With an interval of 3, signal 1 loads, signals 2 and 3 only
    // count, and signal 4 resets the count without loading, so the next load comes with signal 5.
    int32_t n = appOpenLoadRequestCount;
    appOpenLoadRequestCount = n + 1;
    if (n == 0) {
      if (s.settingsUp && !s.appOpenOnlyInSetup)
        Guarded("AdMobListener", [] { appOpenAdManager->LoadAd(); });
    } else if (n + 1 > s.appOpenLoadInterval) {
      appOpenLoadRequestCount = 0;
    }
  } else if (C::shouldLoadRewardInterstitialAdSignalReceived) {
    // Taken down even if the switches forbid the load, so it cannot keep blocking the rewarded
    // signal below.
    C::shouldLoadRewardInterstitialAdSignalReceived = false;
    if (s.settingsUp && !s.rewardedInterstitialOnlyInSetup)
      Guarded("AdMobListener", [] { C::CreateRewardBasedInterstitial(); });
  } else if (C::shouldLoadRewardedBasedVideoAdSignalReceived) {
    C::shouldLoadRewardedBasedVideoAdSignalReceived = false;
    if (s.settingsUp && !s.rewardedVideoOnlyInSetup)
      Guarded("AdMobListener", [] { C::CreateRewardBasedVideo(); });
  }

  if (C::shouldHandleBannerAdReceived) {
    // A banner can arrive after the app has stopped wanting it, so it is hidden here on the frame
    // loop.
    if (!C::isBannerSetToVisibleByApp) C::HideBannerAd();
    C::shouldHandleBannerAdReceived = false;
  }
}

std::string AdMobListener::DumpState() const {
  nlohmann::json j;
  j["shouldHandleAppOpenAdClosed"] = shouldHandleAppOpenAdClosed.load();
  j["hasAppOpenAdManager"] = appOpenAdManager != nullptr;
  j["appOpenLoadRequestCount"] = appOpenLoadRequestCount;
  j["shouldLoadAppOpenAdSignalReceived"] = AdMobAppOpenAdManager::shouldLoadAppOpenAdSignalReceived.load();
  return j.dump();
}

}  // namespace ads
