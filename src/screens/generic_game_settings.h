#pragma once
// Per-application switches: which optional ad formats are on and how app-open
// loads are paced, plus product switches nothing consults yet. The first settings
// object wins for the whole process; later copies remove themselves.
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace screens {

class GenericGameSettings : public eng::Component {
 public:
  static eng::Ref<GenericGameSettings> instance;

  bool allowAppOpenAds = false;
  bool allowRewardedInterstitialAds = false;
  float appOpenAdsPercentOfUsers = 1;
  float appOpenAdsPercentOfChanceOfShowing = 0;
  float rewardedInterstitialAdsPercentOfUsers = 1;
  float rewardedInterstitialAdsPercentOfChanceOfShowing = 0;
  bool isNewVersionAvailable = false;
  std::string installed_version;
  std::string latest_store_version;

  static bool allowRewardedVideoAds;
  static bool onlyLoadAppOpenAdInSetupAdFunction;
  static bool onlyLoadRewardedInterstitialAdInSetupAdFunction;
  static bool onlyLoadRewardedVideoAdInSetupAdFunction;
  static int appOpenLoadInterval;
  static int secondsBetweenAppOpenAds;
  static bool bannerInGame;
  static bool allowInterstitialForShuffles;
  static bool allowInterstitialForNoMoreMoves;
  static bool loadInterstitialOnWin;
  static bool showRateButtonOnLevelSelectScreen;
  static bool hasNews;
  static std::string newsURL;
  static std::string newsButtonText;
  static bool promptToBackup;
  static int promptToBackupWhen;
  static bool shouldPromptToBackupAfterError;
  static void ResetClassState();

  void Awake() override;
  void OnDestroy() override;
  // Hands the ad relay (ads::AdMobListener) the switches it loads by; Awake does,
  // and whoever changes them after.
  void PushLoadSwitches() const;
};

}  // namespace screens
