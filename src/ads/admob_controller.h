#pragma once
// The one gateway between the game and the ads SDK. It initialises the SDK on
// first need, builds every request with the player's consent choice and keeps the
// state of every ad format in class-level fields that survive screen loads. The
// screens decide when ads are asked for; this class decides whether a request or
// a show reaches the SDK.
//
// The SDK may call back on its own thread. Its handlers here only write the
// atomic fields below and raise signals; everything else (destroying a failed ad,
// telling listeners) happens in the frame loop.
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/services/ads_sdk.h"

namespace ads {

class InterstitialWaitCanvas;

class AdMobController : public eng::Component {
 public:
  using WallTime = std::chrono::system_clock::time_point;

  // ---- core ----
  static eng::Ref<AdMobController> _instance;
  static AdMobController* Instance() { return _instance.get(); }

  static bool isInitialized;
  static std::string npa;  // "1": non-personalised ads only; "0": personalised allowed
  static bool TEST_MODE;
  static bool TEST_MODE_USE_TEST_AD_IDS;
  static bool ADD_TEST_DEVICES_IN_NON_TEST_MODE;
  static const std::array<std::string, 16> testDevices;
  static bool ENABLE_REWARDED_VIDEO_ADS;
  static bool ENABLE_REWARDED_INTERSTITIAL_ADS;
  static bool ENABLE_APP_OPEN_ADS;
  static float idleTimeLimitInSeconds;
  static int32_t expirationDurationInHours;
  static bool USE_ADAPTIVE_BANNER;
  static eng::Ref<InterstitialWaitCanvas> pleaseWaitCanvas;
  static float audioVolume;
  static bool childDirected;
  static const std::string contentRating;

  // ---- banner ----
  static std::shared_ptr<eng::ads::BannerView> bannerView;
  static std::atomic<bool> isBannerLoaded;
  static bool isBannerSetToVisibleByApp;
  static std::atomic<bool> shouldHandleBannerAdReceived;
  static float lastBannerTimestamp;
  static WallTime lastBannerLoadTime;
  static bool bannerIsTop;  // where the current banner object sits (for the state dump)

  // ---- interstitial ----
  static std::shared_ptr<eng::ads::LoadableAd> interstitial;
  static std::atomic<bool> isInterstitialOpen;
  static std::atomic<bool> hasShownTheCurrentlyLoadedInterstitial;
  static int32_t numOfTimesFullscreenIsLoaded;
  static float lastInterstitialTimestamp;
  static WallTime lastInterstitialLoadTime;
  // Raised by the SDK's close and failed-to-show handlers; the interstitial-closed
  // listener takes it in the frame loop.
  static std::atomic<bool> interstitialClosedSignal;

  // ---- rewarded ----
  static std::shared_ptr<eng::ads::LoadableAd> rewardBasedVideo;
  static std::atomic<bool> isRewardVideoLoaded;
  static std::atomic<bool> isRewardVideoShown;
  static std::atomic<bool> isRewardVideoCompleted;
  static float lastRewardVideoRequestTimestamp;
  static WallTime lastRewardVideoLoadTime;
  static std::atomic<bool> shouldLoadRewardedBasedVideoAdSignalReceived;

  // ---- rewarded interstitial ----
  static std::atomic<std::shared_ptr<eng::ads::LoadedAd>> rewardInterstitialAd;
  static std::atomic<bool> isRewardInterstitialAdLoaded;
  static std::atomic<bool> isRewardInterstitialAdShown;
  static std::atomic<bool> isRewardInterstitialAdCompleted;
  static float lastRewardInterstitialRequestTimestamp;
  static WallTime lastRewardInterstitialLoadTime;
  static std::atomic<bool> shouldLoadRewardInterstitialAdSignalReceived;

  // What the game asked of the SDK, newest last (a bounded history for the state dump).
  struct RequestRecord {
    std::string format;
    std::string unitId;
    std::map<std::string, std::string> extras;
    double gameTime = 0;
  };
  struct ShowRecord {
    std::string format;
    double gameTime = 0;
    double realTime = 0;
  };
  static std::vector<RequestRecord> requests;
  static std::vector<ShowRecord> shows;

  static void ResetClassState();
  void Awake() override;
  void OnDestroy() override;
  std::string DumpState() const override;

  // ---- core operations ----
  static void Initialize();
  // "pa" allows personalised ads; anything else asks for non-personalised ones.
  static void SetConsent(const std::string& new_consent);
  static eng::ads::AdRequest createAdRequest();
  static void SetVolume(float volume);
  static bool HasBannerExpired();
  static bool HasInterstitialExpired();
  static bool HasRewardVideoExpired();
  static bool HasRewardInterstitialExpired();
  static void DisposeAllAds();
  static void DisposeAppOpen();
  static int GetAdHeight() { return 0; }
  static void SetChildDirected(bool setChildDirected) { childDirected = setChildDirected; }

  // ---- banner ----
  static void ShowBannerAd();
  static void ShowTopBannerAd();
  static void HideBannerAd();
  static void DisposeBannerAd();
  static bool IsBannerAdAvailable();

  // ---- interstitial and wait overlay ----
  static void CreateFullscreen();
  static void ShowFullscreen();
  static bool IsFullscreenLoaded();
  static bool IsFullscreenReady() { return IsFullscreenLoaded(); }
  static bool IsInterstitialOpen();
  static void HideInterstitial() { DisposeInterstitial(); }
  static void DisposeInterstitial();
  static bool HasWaitOverlay();
  static bool ShowWaitOverlay();
  static bool HideWaitOverlay();
  static void SetWaitMessage(const std::string& message, const std::string& waitMessage);
  static InterstitialWaitCanvas* GetPleaseWaitCanvas();

  // ---- rewarded and rewarded interstitial ----
  static void CreateRewardBasedVideo();
  static bool IsRewardVideoReady();
  static void ShowRewardVideo();
  static void DisposeRewardBasedVideo();
  static void CreateRewardBasedInterstitial();
  static bool IsRewardInterstitialReady();
  static void ShowRewardInterstitialAd();
  static void DisposeRewardInterstitial();
  static void RewardInterstitialAdLoadCallback(std::shared_ptr<eng::ads::LoadedAd> ad, const eng::ads::AdError* error);
  static void UserEarnedRewardInterstitialCallback(const eng::ads::Reward& reward);

  // Frame-loop side of the SDK's handlers: drops ad objects the SDK reported as
  // failed and tells the reward listeners what happened. The relay calls it every
  // frame; the operations above call the first part before they look at an ad.
  static void ProcessSdkEvents();

  // Adds to the request and show histories (bounded).
  static void RecordRequest(const std::string& format, const std::string& unitId, const eng::ads::AdRequest& r);
  static void RecordShow(const std::string& format);

 private:
  static void ShowBannerAt(bool isTopBanner);
  static void RequestBanner(bool isTopBanner);
  static void ShowBannerView();
  static void HideBannerView();
  static void RequestInterstitial();
  static void ShowInterstitial();
  static void RequestRewardBasedVideo();
  static void RequestRewardBasedInterstitial();
  static void RewardVideoFailedToShow();
  static void DropFailedAds();
  static void DeliverRewardOutcomes();
  static bool Expired(WallTime loadTime);
};

}  // namespace ads
