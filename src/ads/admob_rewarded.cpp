// The rewarded and rewarded-interstitial operations of the ad controller.
#include "ads/admob_controller.h"
#include "ads/admob_internal.h"
#include "ads/reward_ad_listener.h"
#include "ads/zel_ad_settings.h"
#include "engine/core/engine.h"

namespace ads {

using namespace ads::admob_internal;

namespace {
// A second request this soon after the last one is refused.
constexpr double kTooSoonSeconds = 30;
}  // namespace

// ---- rewarded ----

void AdMobController::CreateRewardBasedVideo() {
  if (ENABLE_REWARDED_VIDEO_ADS) RequestRewardBasedVideo();
}

void AdMobController::RequestRewardBasedVideo() {
  if (!ENABLE_REWARDED_VIDEO_ADS) return;
  Initialize();
  if (!isInitialized) return;
  Guarded("AdMobController::RequestRewardBasedVideo", [] {
    std::string unit = ZelAdSettings::AdMobAndroidRewardedId;
    // Working out readiness for the log also throws away an ad that has expired or sat idle too
    // long. The checks below then find no ad and go on to request a fresh one; without this call
    // the stale ad would still count as loaded and end the request.
    eng::log::Debug("AdMobController::RequestRewardBasedVideo ready={}", IsRewardVideoReady());
    if (unit.empty()) return;
    if (rewardBasedVideo && rewardBasedVideo->IsLoaded() && !isRewardVideoShown) return;
    // A timestamp of 0 means that no earlier request counts; DisposeRewardBasedVideo sets it so
    // that a replacement is not held up. Otherwise a request made at 100 blocks one at 120 (20 <
    // 30) and lets one at 130 through.
    if (rewardBasedVideo && lastRewardVideoRequestTimestamp != 0 &&
        GameClock() - lastRewardVideoRequestTimestamp < kTooSoonSeconds) {
      eng::log::Info("AdMobController::RequestRewardBasedVideo cancelled bacuse it's too soon.");
      return;
    }
    if (TEST_MODE && TEST_MODE_USE_TEST_AD_IDS) unit = ZelAdSettings::TestRewardedId;
    if (IsRewardVideoReady()) return;
    // A request takes a fresh number, which the loaded, opening and reward handlers compare with
    // the latest. If this request is number 4 and a dispose moves the counter to 5, a late loaded
    // event from 4 changes no flags.
    uint64_t gen = ++rewardedGeneration;
    rewardBasedVideo = RequireSdk().CreateRewarded(unit);
    eng::ads::FullScreenEvents ev;
    auto current = [gen] { return gen == rewardedGeneration; };
    ev.loaded = [current] {
      if (!current()) return;
      isRewardVideoLoaded = true;
      isRewardVideoShown = false;
      isRewardVideoCompleted = false;
    };
    ev.failedToLoad = [](const eng::ads::AdError& e) {
      eng::log::Info("AdMobController rewarded ad failed to load: {}", e.message);
    };
    ev.opening = [current] {
      if (current()) isRewardVideoShown = true;
    };
    ev.userEarnedReward = [current](const eng::ads::Reward&) {
      if (current()) isRewardVideoCompleted = true;
    };
    ev.failedToShow = [](const eng::ads::AdError& e) {
      eng::log::Info("AdMobController rewarded ad failed to show: {}", e.message);
      RewardVideoFailedToShow();
    };
    ev.closed = [] {
      // The reward event must have set the completed flag before the close arrives, since the flag
      // decides which outcome is recorded. Outcomes are bits OR-ed together, so one still waiting
      // for delivery is not overwritten.
      if (isRewardVideoCompleted) {
        rewardOutcomes |= kRewardCompleted;
        isRewardVideoLoaded = false;
      } else {
        rewardOutcomes |= kRewardIncomplete;
      }
      shouldLoadRewardedBasedVideoAdSignalReceived = true;
    };
    // Events are attached before Load so that no answer can arrive without a handler.
    rewardBasedVideo->SetEvents(std::move(ev));
    eng::ads::AdRequest request = createAdRequest();
    RecordRequest("rewarded", unit, request);
    rewardBasedVideo->Load(request);
    lastRewardVideoRequestTimestamp = float(GameClock());
    lastRewardVideoLoadTime = WallClock();
  });
}

void AdMobController::RewardVideoFailedToShow() {
  // Listeners hear of it in the frame loop (ProcessSdkEvents), wherever it came from.
  rewardOutcomes |= kRewardFailedToShow;
  isRewardVideoLoaded = false;
  shouldLoadRewardedBasedVideoAdSignalReceived = true;
}

// Not a plain query: an ad that has expired, or whose request is older than
// idleTimeLimitInSeconds, is disposed of here, which also clears the request timestamp. The age is
// counted from the request, not from the load.
bool AdMobController::IsRewardVideoReady() {
  if (!ENABLE_REWARDED_VIDEO_ADS) return false;
  bool answer = false;
  Guarded("AdMobController::IsRewardVideoReady", [&] {
    if (rewardBasedVideo && rewardBasedVideo->IsLoaded()) {
      if (HasRewardVideoExpired() || GameClock() - lastRewardVideoRequestTimestamp > idleTimeLimitInSeconds) {
        DisposeRewardBasedVideo();
        return;
      }
    }
    answer = rewardBasedVideo && rewardBasedVideo->IsLoaded();
  });
  return answer;
}

void AdMobController::ShowRewardVideo() {
  if (!ENABLE_REWARDED_VIDEO_ADS || !isInitialized) return;
  // With no ad ready, the failure is recorded and delivered within this call instead of being left
  // for the frame loop. If the format is disabled or the SDK is not initialised, the method has
  // already returned and no outcome is recorded.
  if (!IsRewardVideoReady()) {
    RewardVideoFailedToShow();
    DeliverRewardOutcomes();
    return;
  }
  isRewardVideoShown = true;
  RecordShow("rewarded");
  if (!Guarded("AdMobController::ShowRewardVideo", [] { rewardBasedVideo->Show(); })) {
    RewardVideoFailedToShow();
    DeliverRewardOutcomes();
  }
}

void AdMobController::DisposeRewardBasedVideo() {
  if (!isInitialized) return;
  // The counter moves first, so that handlers which test it ignore events set off by Destroy or
  // arriving later. The pointer is moved out before Destroy for a like reason: code called from
  // there finds no ad to use.
  ++rewardedGeneration;
  if (auto old = std::move(rewardBasedVideo)) Guarded("AdMobController::DisposeRewardBasedVideo", [&] { old->Destroy(); });
  rewardBasedVideo.reset();
  isRewardVideoShown = true;
  lastRewardVideoRequestTimestamp = 0;
}

// ---- rewarded interstitial ----

void AdMobController::CreateRewardBasedInterstitial() {
  if (ENABLE_REWARDED_INTERSTITIAL_ADS) RequestRewardBasedInterstitial();
}

void AdMobController::RequestRewardBasedInterstitial() {
  if (!ENABLE_REWARDED_INTERSTITIAL_ADS) return;
  Initialize();
  if (!isInitialized) return;
  Guarded("AdMobController::RequestRewardBasedInterstitial", [] {
    std::string unit = ZelAdSettings::AdMobAndroidRewardedInterstitialId;
    eng::log::Debug("AdMobController::RequestRewardBasedInterstitial ready={}", IsRewardInterstitialReady());
    if (unit.empty()) return;
    // Unlike the rewarded video, this format has no ad object until a load succeeds, so the
    // timestamp alone decides. A request at 200 that fails still blocks one at 215; one at 230
    // passes.
    if (lastRewardInterstitialRequestTimestamp != 0 &&
        GameClock() - lastRewardInterstitialRequestTimestamp < kTooSoonSeconds) {
      eng::log::Info("AdMobController::RequestRewardBasedInterstitial cancelled bacuse it's too soon.");
      return;
    }
    if (rewardInterstitialAd.load() && !isRewardInterstitialAdShown) return;
    if (TEST_MODE && TEST_MODE_USE_TEST_AD_IDS) unit = ZelAdSettings::TestRewardedInterstitialId;
    if (IsRewardInterstitialReady()) return;
    uint64_t gen = ++rewardInterstitialGeneration;
    eng::ads::AdRequest request = createAdRequest();
    RecordRequest("rewardedInterstitial", unit, request);
    RequireSdk().LoadRewardedInterstitial(unit, request,
                                          [gen](std::shared_ptr<eng::ads::LoadedAd> ad, const eng::ads::AdError* e) {
                                            // An answer to an outdated request. Its ad was not
                                            // stored, so it is destroyed here rather than left
                                            // open. Request 3 followed by a dispose, which moves
                                            // the counter to 4, ends up in this branch with or
                                            // without an ad.
                                            if (gen != rewardInterstitialGeneration) {
                                              eng::log::Debug("AdMobController rewarded interstitial arrived after it was thrown away; ignored");
                                              if (ad) Guarded("AdMobController", [&] { ad->Destroy(); });
                                              return;
                                            }
                                            RewardInterstitialAdLoadCallback(std::move(ad), e);
                                          });
    lastRewardInterstitialRequestTimestamp = float(GameClock());
    lastRewardInterstitialLoadTime = WallClock();
  });
}

void AdMobController::RewardInterstitialAdLoadCallback(std::shared_ptr<eng::ads::LoadedAd> ad,
                                                       const eng::ads::AdError* error) {
  // A failed load leaves the flags and any stored ad as they were, and raises no signal for
  // another request.
  if (error || !ad) {
    eng::log::Info("AdMobController rewarded interstitial failed to load: {}", error ? error->message : "no ad");
    return;
  }
  eng::ads::FullScreenEvents ev;
  ev.failedToShow = [](const eng::ads::AdError& e) {
    eng::log::Info("AdMobController rewarded interstitial failed to present: {}", e.message);
  };
  ev.presented = [] { isRewardInterstitialAdShown = true; };
  ev.dismissed = [] { shouldLoadRewardInterstitialAdSignalReceived = true; };
  ev.paid = [](const eng::ads::AdValue& v) {
    eng::log::Debug("AdMobController rewarded interstitial paid {} {}", v.valueMicros, v.currencyCode);
  };
  ad->SetEvents(std::move(ev));
  isRewardInterstitialAdLoaded = true;
  isRewardInterstitialAdShown = false;
  isRewardInterstitialAdCompleted = false;
  // Stored last, so that code which finds this ad also finds its handlers attached and the shown
  // and completed flags cleared.
  rewardInterstitialAd.store(std::move(ad));
}

void AdMobController::UserEarnedRewardInterstitialCallback(const eng::ads::Reward&) {
  isRewardInterstitialAdCompleted = true;
  rewardOutcomes |= kRewardInterstitialEarned;
}

bool AdMobController::IsRewardInterstitialReady() {
  if (!ENABLE_REWARDED_INTERSTITIAL_ADS) return false;
  bool answer = false;
  Guarded("AdMobController::IsRewardInterstitialReady", [&] {
    if (rewardInterstitialAd.load()) {
      if (HasRewardInterstitialExpired() ||
          GameClock() - lastRewardInterstitialRequestTimestamp > idleTimeLimitInSeconds) {
        DisposeRewardInterstitial();
        return;
      }
    }
    // A stored ad has already loaded, so the pointer answers for that; the flag rules out one that
    // was shown and not yet replaced.
    answer = rewardInterstitialAd.load() && !isRewardInterstitialAdShown;
  });
  return answer;
}

void AdMobController::ShowRewardInterstitialAd() {
  // The local reference keeps the ad alive through Show even if DisposeRewardInterstitial empties
  // the slot meanwhile.
  auto ad = rewardInterstitialAd.load();
  if (!ENABLE_REWARDED_INTERSTITIAL_ADS || !isInitialized || !ad) return;
  isRewardInterstitialAdShown = true;
  RecordShow("rewardedInterstitial");
  Guarded("AdMobController::ShowRewardInterstitialAd",
          [&] { ad->Show([](const eng::ads::Reward& r) { UserEarnedRewardInterstitialCallback(r); }); });
}

void AdMobController::DisposeRewardInterstitial() {
  if (!isInitialized) return;
  ++rewardInterstitialGeneration;
  // The exchange empties the slot and hands over the ad in one step, so two callers cannot both
  // destroy it.
  if (auto old = rewardInterstitialAd.exchange(nullptr))
    Guarded("AdMobController::DisposeRewardInterstitial", [&] { old->Destroy(); });
  isRewardInterstitialAdShown = true;
  lastRewardInterstitialRequestTimestamp = 0;
  lastRewardInterstitialLoadTime = WallClock();
}

}  // namespace ads
