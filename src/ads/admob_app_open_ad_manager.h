#pragma once
// Loads and presents the app-open ad, meant for the moment the player comes back
// to the game. It has its own master switch, which it clears itself: as shipped,
// it never loads or shows anything.
#include <atomic>
#include <chrono>
#include <memory>

#include "engine/services/ads_sdk.h"

namespace ads {

class AdMobAppOpenAdManager {
 public:
  using WallTime = std::chrono::system_clock::time_point;

  static AdMobAppOpenAdManager* Instance();
  static bool ENABLE_APP_OPEN_ADS;
  static std::atomic<bool> shouldLoadAppOpenAdSignalReceived;
  // Forgets the manager (a fresh process).
  static void ResetClassState();

  // The SDK's handlers may run on its thread: these are written whole.
  std::atomic<WallTime::rep> lastDisplayTime{WallTime::min().time_since_epoch().count()};
  std::atomic<WallTime::rep> loadTime{WallTime::min().time_since_epoch().count()};
  std::atomic<std::shared_ptr<eng::ads::LoadedAd>> ad;
  float appOpenAdsPercentOfChanceOfShowing = 0;
  std::atomic<bool> isShowingAd{false};

  void GetConfig();
  bool IsAdAvailable() const;
  bool CanShowAppOpenAd() const;
  void LoadAd();
  void ShowAdIfAvailable();
  void DisposeAd();

 private:
  AdMobAppOpenAdManager();
  void OnDismissed();
};

}  // namespace ads
