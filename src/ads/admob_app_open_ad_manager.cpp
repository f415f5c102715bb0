/*
 * Holds one app-open ad at a time and decides when it may be requested, shown and thrown away.
 * LoadAd asks the SDK, whose callback stores the ad and its load time; ShowAdIfAvailable attaches
 * the handlers and presents it. A dismissal ends in OnDismissed, which disposes of the ad, stamps
 * the display time and raises flags for others to pick up.
 */
#include "ads/admob_app_open_ad_manager.h"

#include "ads/admob_controller.h"
#include "ads/admob_internal.h"
#include "ads/admob_listener.h"
#include "ads/zel_ad_settings.h"

namespace ads {

using namespace ads::admob_internal;

bool AdMobAppOpenAdManager::ENABLE_APP_OPEN_ADS = false;
std::atomic<bool> AdMobAppOpenAdManager::shouldLoadAppOpenAdSignalReceived{false};

namespace {
std::unique_ptr<AdMobAppOpenAdManager>& Held() {
  static std::unique_ptr<AdMobAppOpenAdManager> m;
  return m;
}

using Minutes = std::chrono::duration<double, std::ratio<60>>;
AdMobAppOpenAdManager::WallTime FromRep(AdMobAppOpenAdManager::WallTime::rep r) {
  return AdMobAppOpenAdManager::WallTime(AdMobAppOpenAdManager::WallTime::duration(r));
}
double MinutesSince(AdMobAppOpenAdManager::WallTime::rep r) {
  auto then = FromRep(r);
  // Subtracting the earliest date from now would overflow the clock's integer count, so it is
  // answered apart. The huge result lets an ad that was never displayed pass the half-minute gap,
  // and makes a load time that was never set count as expired.
  if (then == AdMobAppOpenAdManager::WallTime::min()) return 1e12;  // the earliest date: long ago
  return Minutes(WallClock() - then).count();
}
}  // namespace

AdMobAppOpenAdManager* AdMobAppOpenAdManager::Instance() {
  if (!Held()) Held().reset(new AdMobAppOpenAdManager());
  return Held().get();
}

// Destroys the manager, so a pointer taken from Instance before this must not be used after it;
// the next Instance call builds a new one.
void AdMobAppOpenAdManager::ResetClassState() {
  Held().reset();
  ENABLE_APP_OPEN_ADS = false;
  shouldLoadAppOpenAdSignalReceived = false;
}

// Building the manager clears the switch, so a value set before the first Instance call is lost.
AdMobAppOpenAdManager::AdMobAppOpenAdManager() { ENABLE_APP_OPEN_ADS = false; }

void AdMobAppOpenAdManager::GetConfig() { ENABLE_APP_OPEN_ADS = false; }

// Needs at least 30 seconds since the last ad was dismissed, and an ad loaded less than four hours
// ago: at 239 minutes it still counts, at 240 it does not.
bool AdMobAppOpenAdManager::IsAdAvailable() const {
  if (MinutesSince(lastDisplayTime) < 0.5) return false;
  if (!ad.load()) return false;
  return MinutesSince(loadTime) < 4 * 60;
}

bool AdMobAppOpenAdManager::CanShowAppOpenAd() const {
  if (!ENABLE_APP_OPEN_ADS || !IsAdAvailable() || isShowingAd) return false;
  return ad.load() != nullptr;
}

void AdMobAppOpenAdManager::LoadAd() {
  if (!AdMobController::isInitialized || !ENABLE_APP_OPEN_ADS) return;
  std::string unit = AdMobController::TEST_MODE ? ZelAdSettings::TestAppOpenId : ZelAdSettings::AdMobAndroidAppOpenId;
  if (unit.empty()) return;
  // An ad under 20 minutes old is kept. From then on a new one is requested, though the old one
  // stays usable until its four hours are up or the new one arrives.
  if (ad.load() && MinutesSince(loadTime) < 20) return;
  if (isShowingAd) return;
  eng::ads::AdRequest request;
  if (AdMobController::npa == "1") request.extras["npa"] = AdMobController::npa;
  AdMobController::RecordRequest("appOpen", unit, request);
  Guarded("AdMobAppOpenManager::LoadAd", [&] {
    RequireSdk().LoadAppOpen(unit, eng::ads::Orientation::Portrait, request,
                             [this](std::shared_ptr<eng::ads::LoadedAd> loaded, const eng::ads::AdError* e) {
                               // A failed load leaves the ad and load time already held as they
                               // were.
                               if (e || !loaded) {
                                 eng::log::Info("AdMobAppOpenManager::LoadAd Failed to load the ad. (reason: {})",
                                                e ? e->message : "no ad");
                                 return;
                               }
                               // The ad goes in before its time: a reader between the two writes
                               // judges the new ad by the earlier time, too old rather than too
                               // fresh.
                               ad.store(std::move(loaded));
                               loadTime = WallClock().time_since_epoch().count();
                             });
  });
}

void AdMobAppOpenAdManager::ShowAdIfAvailable() {
  if (!ENABLE_APP_OPEN_ADS || !IsAdAvailable() || isShowingAd) return;
  // This local reference keeps the ad alive through Show even if a handler clears the member
  // meanwhile.
  auto current = ad.load();
  if (!current) return;
  Guarded("AdMobAppOpenManager::ShowAdIfAvailable", [&] {
    eng::ads::FullScreenEvents ev;
    ev.dismissed = [this] { OnDismissed(); };
    // lastDisplayTime is left alone, so a failed showing does not start the half-minute gap.
    ev.failedToShow = [this](const eng::ads::AdError& e) {
      eng::log::Info("Failed to present the ad (reason: {})", e.message);
      ad.store(nullptr);
    };
    ev.presented = [this] { isShowingAd = true; };
    ev.impression = [] { eng::log::Debug("AdMobAppOpenManager impression recorded"); };
    ev.paid = [](const eng::ads::AdValue& v) {
      eng::log::Debug("AdMobAppOpenManager paid {} {}", v.valueMicros, v.currencyCode);
    };
    current->SetEvents(std::move(ev));
    AdMobController::RecordShow("appOpen");
    current->Show();
  });
}

void AdMobAppOpenAdManager::DisposeAd() {
  if (!ENABLE_APP_OPEN_ADS) return;
  // The exchange hands the pointer to one caller, so two overlapping calls cannot both destroy the
  // same ad.
  if (auto old = ad.exchange(nullptr)) Guarded("AdMobAppOpenManager::DisposeAd", [&] { old->Destroy(); });
  isShowingAd = false;
}

// The flags go up last, so code that sees one finds the ad already disposed of and the display
// time set.
void AdMobAppOpenAdManager::OnDismissed() {
  DisposeAd();
  lastDisplayTime = WallClock().time_since_epoch().count();
  // The relay is the only reader; raising it without a relay does no harm, and
  // looking the relay up from the SDK's thread would not be safe.
  AdMobListener::shouldHandleAppOpenAdClosed = true;
  shouldLoadAppOpenAdSignalReceived = true;
}

}  // namespace ads
