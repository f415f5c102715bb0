#pragma once
// The relay between the ads SDK's callbacks and the frame loop: the callbacks only
// raise signals; once per frame this reads and clears them and does the follow-up
// work (telling the screens, requesting the next ad, hiding a banner nobody wants).
#include <atomic>
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ads {

class AdMobAppOpenAdManager;

class AdMobListener : public eng::Component {
 public:
  static eng::Ref<AdMobListener> _instance;
  static AdMobListener* Instance() { return _instance.get(); }

  static std::atomic<bool> shouldHandleAppOpenAdClosed;
  static AdMobAppOpenAdManager* appOpenAdManager;
  static int32_t appOpenLoadRequestCount;
  // What the game's settings object (screens::GenericGameSettings) allows, pushed
  // by it when it wakes and withdrawn when it goes; with none up, no signal loads.
  struct LoadSwitches {
    bool settingsUp = false;
    bool appOpenAds = false;
    bool appOpenOnlyInSetup = false;
    bool rewardedInterstitialOnlyInSetup = false;
    bool rewardedVideoOnlyInSetup = false;
    int appOpenLoadInterval = 0;
  };
  static LoadSwitches loadSwitches;
  static void ResetClassState();

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  std::string DumpState() const override;

  // One relay step (what Update does); public so tests can step it alone.
  static void RelayStep();
};

}  // namespace ads
