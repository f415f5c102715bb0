/*
 * Ads are created through Make(), which also keeps them in a list, so a test can fetch one with
 * Last() and play the network's part. Load() just records the request; the outcome comes when the
 * test calls CompleteLoad() or FailLoad(). Both choose one receiver: a banner's own events, else
 * the loaded callback if there is one, else the full-screen events. Handlers run on the thread of
 * the driving call, before it returns.
 */
#include "support/memory_ads_sdk.h"

#include <stdexcept>

namespace eng::ads {

void MemoryAdsSdk::Ad::Load(const AdRequest& request) {
  sdk_.requests.push_back({format, unitId, request});
}

void MemoryAdsSdk::Ad::Show() {
  // Throws before anything changes, so a refused show leaves shows and visible as they were.
  if (sdk_.throwOnShow) throw std::runtime_error("show refused by the bridge");
  ++shows;
  visible = true;
}

void MemoryAdsSdk::Ad::Show(std::function<void(const Reward&)> onReward) {
  // Stored before showing, so the callback is kept even when Show() throws.
  rewardCallback = std::move(onReward);
  Show();
}

void MemoryAdsSdk::Ad::CompleteLoad() {
  loaded = true;
  if (format == "banner") {
    visible = true;  // a banner shows itself once it has loaded
    if (bannerEvents.loaded) bannerEvents.loaded();
  } else if (loadedCallback) {
    // Hands out the same object the list holds; this needs the ad to be owned by a shared_ptr, as
    // Make() ensures.
    loadedCallback(shared_from_this(), nullptr);
  } else if (events.loaded) {
    events.loaded();
  }
}

void MemoryAdsSdk::Ad::FailLoad(const std::string& message) {
  AdError e{3, message};
  if (format == "banner") {
    if (bannerEvents.failedToLoad) bannerEvents.failedToLoad(e);
  } else if (loadedCallback) {
    // The error lives on this stack frame, so the pointer is valid only during the callback.
    loadedCallback(nullptr, &e);
  } else if (events.failedToLoad) {
    events.failedToLoad(e);
  }
}

void MemoryAdsSdk::Ad::Close() {
  // Cleared first, so handlers already see the ad as gone. Both events are raised, closed before
  // dismissed.
  visible = false;
  if (events.closed) events.closed();
  if (events.dismissed) events.dismissed();
}

void MemoryAdsSdk::Ad::FailShow(const std::string& message) {
  AdError e{0, message};
  if (events.failedToShow) events.failedToShow(e);
}

void MemoryAdsSdk::Ad::EarnReward() {
  Reward r{"coins", 1};
  // The two routes are independent: a listener on both hears of one reward twice.
  if (events.userEarnedReward) events.userEarnedReward(r);
  if (rewardCallback) rewardCallback(r);
}

void MemoryAdsSdk::Initialize(std::function<void()> done) {
  // Counted before the throw, so failed attempts count too.
  ++initializeCalls;
  if (throwOnInitialize) throw std::runtime_error("initialisation failed");
  if (done) done();
}

std::shared_ptr<MemoryAdsSdk::Ad> MemoryAdsSdk::Make(const std::string& format, const std::string& unitId) {
  // Throws before the ad is listed, so Count() doesn't grow and callers record no request.
  if (throwOnCreate) throw std::runtime_error("cannot create an ad object");
  auto ad = std::make_shared<Ad>(*this, format, unitId);
  ads.push_back(ad);
  return ad;
}

std::shared_ptr<BannerView> MemoryAdsSdk::CreateBanner(const std::string& unitId, BannerSize size,
                                                       BannerPosition position, int, int) {
  lastBannerSize = size;
  lastBannerPosition = position;
  return Make("banner", unitId);
}

std::shared_ptr<LoadableAd> MemoryAdsSdk::CreateInterstitial(const std::string& unitId) {
  return Make("interstitial", unitId);
}

std::shared_ptr<LoadableAd> MemoryAdsSdk::CreateRewarded(const std::string& unitId) { return Make("rewarded", unitId); }

void MemoryAdsSdk::LoadRewardedInterstitial(const std::string& unitId, const AdRequest& request, LoadedCallback done) {
  auto ad = Make("rewardedInterstitial", unitId);
  ad->loadedCallback = std::move(done);
  // Recorded here because this path never goes through Ad::Load().
  requests.push_back({ad->format, unitId, request});
}

void MemoryAdsSdk::LoadAppOpen(const std::string& unitId, Orientation, const AdRequest& request, LoadedCallback done) {
  auto ad = Make("appOpen", unitId);
  ad->loadedCallback = std::move(done);
  requests.push_back({ad->format, unitId, request});
}

std::shared_ptr<MemoryAdsSdk::Ad> MemoryAdsSdk::Last(const std::string& format) const {
  // Searches from the newest ad backwards.
  for (auto it = ads.rbegin(); it != ads.rend(); ++it)
    if ((*it)->format == format) return *it;
  return nullptr;
}

int MemoryAdsSdk::Count(const std::string& format) const {
  int n = 0;
  // Destroyed ads still count, since Destroy() only sets a flag.
  for (auto& a : ads) n += a->format == format;
  return n;
}

}  // namespace eng::ads
