// The banner operations of the ad controller.
#include "ads/admob_controller.h"
#include "ads/admob_internal.h"
#include "ads/zel_ad_settings.h"

namespace ads {

using namespace ads::admob_internal;

void AdMobController::ShowBannerAd() { ShowBannerAt(false); }
void AdMobController::ShowTopBannerAd() { ShowBannerAt(true); }

// Reuses the banner at hand if it is loaded or still on its way, and otherwise requests a new one.
// Idle or expired banners are disposed of first, which sends the call on to the request.
void AdMobController::ShowBannerAt(bool top) {
  Initialize();
  if (!isInitialized) return;
  Guarded("AdMobController::ShowBannerAd", [&] {
    if (bannerView) {
      if (GameClock() - lastBannerTimestamp > idleTimeLimitInSeconds) {
        HideBannerAd();
        DisposeBannerAd();
      }
      if (HasBannerExpired()) {
        HideBannerAd();
        DisposeBannerAd();
      }
    }
    // Must follow the disposals above, because HideBannerAd clears this flag.
    isBannerSetToVisibleByApp = true;
    if (isBannerLoaded && bannerView) {
      ShowBannerView();
      return;
    }
    // A banner still loading shows itself when it arrives: give it a minute.
    if (bannerView && lastBannerTimestamp != 0 && GameClock() - lastBannerTimestamp < 60) {
      Guarded("AdMobController::ShowBannerAd", [] { bannerView->Show(); });
      return;
    }
    RequestBanner(top);
    lastBannerTimestamp = float(GameClock());
    lastBannerLoadTime = WallClock();
  });
}

void AdMobController::RequestBanner(bool isTopBanner) {
  Initialize();
  if (!isInitialized) return;
  // The test id needs both switches on; TEST_MODE alone still uses the real unit.
  std::string unit = TEST_MODE && TEST_MODE_USE_TEST_AD_IDS ? ZelAdSettings::TestBannerId
                                                             : ZelAdSettings::AdMobAndroidBannerId;
  if (unit.empty()) {
    eng::log::Debug("AdMobController RequestBanner returning because adUnitId is empty");
    return;
  }
  Guarded("AdMobController::RequestBanner", [&] {
    isBannerLoaded = false;
    // The move empties bannerView before the old banner is destroyed, so if a later step throws,
    // no pointer to a dead banner is left behind.
    if (auto old = std::move(bannerView)) old->Destroy();
    // Each request and each disposal takes a new number. If a banner was requested as 5 and
    // disposed of, the count is 6, and a late loaded event still carrying 5 is ignored instead of
    // marking a banner as loaded.
    uint64_t gen = ++bannerGeneration;
    eng::ads::AdsSdk& sdk = RequireSdk();
    if (isTopBanner) {
      auto size = USE_ADAPTIVE_BANNER ? eng::ads::BannerSize::AnchoredAdaptiveFullWidth
                                      : eng::ads::BannerSize::SmartBanner;
      bannerView = sdk.CreateBanner(unit, size, eng::ads::BannerPosition::Custom, 0, 0);
    } else {
      bannerView = sdk.CreateBanner(unit, eng::ads::BannerSize::SmartBanner, eng::ads::BannerPosition::Bottom, 0, 0);
    }
    bannerIsTop = isTopBanner;
    eng::ads::BannerEvents ev;
    ev.loaded = [gen] {
      if (gen != bannerGeneration) {
        eng::log::Debug("AdMobController banner loaded after it was thrown away; ignored");
        return;
      }
      isBannerLoaded = true;
      shouldHandleBannerAdReceived = true;
    };
    // isBannerLoaded stays false and the view is kept, so a new request waits until ShowBannerAt
    // finds the minute has passed.
    ev.failedToLoad = [](const eng::ads::AdError& e) {
      eng::log::Info("AdMobController banner failed to load: {}", e.message);
    };
    // The handlers are attached before Load so that a quick answer is not missed.
    bannerView->SetEvents(std::move(ev));
    eng::ads::AdRequest request = createAdRequest();
    RecordRequest("banner", unit, request);
    bannerView->Load(request);
  });
}

void AdMobController::HideBannerAd() {
  if (!isInitialized) return;
  // Cleared before the view is touched, so the app's wish to hide holds even if hiding throws.
  isBannerSetToVisibleByApp = false;
  try {
    HideBannerView();
  } catch (const std::exception& e) {
    eng::log::Warn("AdMobController::HideBannerView ERROR {}", e.what());
  }
}

void AdMobController::DisposeBannerAd() {
  if (!isInitialized) return;
  HideBannerAd();
  isBannerLoaded = false;
  // Drops a received signal not yet handled, which would otherwise refer to the banner destroyed
  // here.
  shouldHandleBannerAdReceived = false;
  ++bannerGeneration;
  if (auto old = std::move(bannerView)) Guarded("AdMobController::DisposeBannerAd", [&] { old->Destroy(); });
  bannerView.reset();
}

// Tells that a banner has loaded, not that it is visible: a hidden one still counts.
bool AdMobController::IsBannerAdAvailable() { return bannerView && isBannerLoaded; }

void AdMobController::ShowBannerView() {
  if (bannerView) bannerView->Show();
}

void AdMobController::HideBannerView() {
  if (bannerView) bannerView->Hide();
}

}  // namespace ads
