/*
 * Holds the class-level state the ad formats share and the steps that belong to no single format:
 * SDK setup, consent, volume, expiry, the request and show histories and the JSON dump. Initialize
 * has to succeed before an interstitial request goes out; it can be called repeatedly, and each
 * call that passes the tracking check rereads the stored consent. SDK handlers leave flags and
 * outcome bits in atomics, which ProcessSdkEvents turns into destroyed ads and listener calls.
 * ResetClassState restores the first values and makes the handlers of earlier ads outdated.
 */
#include "ads/admob_controller.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "ads/admob_app_open_ad_manager.h"
#include "ads/admob_internal.h"
#include "ads/interstitial_wait_canvas.h"
#include "ads/reward_ad_listener.h"
#include "ads/single_instance.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "layout/util.h"

namespace ads {

using namespace ads::admob_internal;

namespace admob_internal {
std::atomic<uint64_t> bannerGeneration{0};
// A request takes the next number and its handlers keep a copy, so a handler is current only while
// its copy equals the counter. The first request gets 1, which leaves 0 free to mean "none" in
// failedInterstitial.
std::atomic<uint64_t> interstitialGeneration{0};
std::atomic<uint64_t> rewardedGeneration{0};
std::atomic<uint64_t> rewardInterstitialGeneration{0};
std::atomic<uint64_t> failedInterstitial{0};
// RewardOutcome bits waiting for the frame loop. The same outcome raised twice before
// DeliverRewardOutcomes runs is still one bit, so listeners hear of it once.
std::atomic<unsigned> rewardOutcomes{0};

// Also throws when no engine is running, because the SDK is reached through the current engine.
// The callers here sit inside a try block or Guarded, which turns the exception into a log line.
eng::ads::AdsSdk& RequireSdk() {
  eng::Engine* engine = eng::Engine::Current();
  eng::ads::AdsSdk* sdk = engine ? engine->adsSdk() : nullptr;
  if (!sdk) throw std::runtime_error("no ads SDK is installed");
  return *sdk;
}
}  // namespace admob_internal

eng::Ref<AdMobController> AdMobController::_instance;
bool AdMobController::isInitialized = false;
// Starts at the restrictive value, so a request built before SetConsent has run asks for
// non-personalised ads.
std::string AdMobController::npa = "1";
bool AdMobController::TEST_MODE = false;
bool AdMobController::TEST_MODE_USE_TEST_AD_IDS = false;
bool AdMobController::ADD_TEST_DEVICES_IN_NON_TEST_MODE = false;
// Our own development devices.
const std::array<std::string, 16> AdMobController::testDevices = {
    "5A1E0C3D9B7F4E21A8C6D0B3F59E7A11", "0D4F8B2C6E1A3957B8D2C4E6F0A1B302",
    "9C3E7A1B5D2F4068A9B1C3D5E7F90413", "B2D4F6A8C0E1357902468ACE13579B24",
    "71A3C5E7092B4D6F81A3C5E7092B4D35", "E0F1A2B3C4D5E6F708192A3B4C5D6E46",
    "3F5B7D9E1A2C4E6F8A0B2C4D6E8F1057", "C8E0A2B4D6F8103254769A8BCDEF0168",
    "4A6C8E0F2B4D6F81A3C5E7F9B1D3E579", "D7F9B1A3C5E7092B4D6F81A3C5E7F98A",
    "26A8C0E2F4B6D8A1C3E5F7092B4D6E9B", "F4B6D8A0C2E4F6A8B0C2D4E6F8A0B2AC",
    "8B0D2F4A6C8E0B2D4F6A8C0E2B4D6FBD", "15A7C9E1B3D5F7092A4C6E8F1B3D5FCE",
    "A9C1E3F5B7D9A1C3E5F7B9D1A3C5E7DF", "6E8A0C2E4A6C8E0A2C4E6A8C0E2A4CE0",
};
bool AdMobController::ENABLE_REWARDED_VIDEO_ADS = false;
bool AdMobController::ENABLE_REWARDED_INTERSTITIAL_ADS = false;
bool AdMobController::ENABLE_APP_OPEN_ADS = false;
// Measured on the game clock, while expirationDurationInHours is measured on the wall clock. Both
// defaults come to two hours, and IsFullscreenLoaded throws a loaded interstitial away as soon as
// either one is exceeded.
float AdMobController::idleTimeLimitInSeconds = 7200;
int32_t AdMobController::expirationDurationInHours = 2;
bool AdMobController::USE_ADAPTIVE_BANNER = true;
eng::Ref<InterstitialWaitCanvas> AdMobController::pleaseWaitCanvas;
float AdMobController::audioVolume = 0;
bool AdMobController::childDirected = false;
const std::string AdMobController::contentRating = "T";

std::shared_ptr<eng::ads::BannerView> AdMobController::bannerView;
std::atomic<bool> AdMobController::isBannerLoaded{false};
bool AdMobController::isBannerSetToVisibleByApp = false;
std::atomic<bool> AdMobController::shouldHandleBannerAdReceived{false};
float AdMobController::lastBannerTimestamp = 0;
AdMobController::WallTime AdMobController::lastBannerLoadTime{};
bool AdMobController::bannerIsTop = false;

std::shared_ptr<eng::ads::LoadableAd> AdMobController::interstitial;
std::atomic<bool> AdMobController::isInterstitialOpen{false};
// True means no unshown interstitial is pending. It starts true so that the first ShowFullscreen
// requests an ad instead of trying to show one.
std::atomic<bool> AdMobController::hasShownTheCurrentlyLoadedInterstitial{true};
int32_t AdMobController::numOfTimesFullscreenIsLoaded = 0;
// Game time of the last request. Zero doubles as "no request yet": CreateFullscreen does not hold
// back a new request while it is zero.
float AdMobController::lastInterstitialTimestamp = 0;
AdMobController::WallTime AdMobController::lastInterstitialLoadTime{};
std::atomic<bool> AdMobController::interstitialClosedSignal{false};

std::shared_ptr<eng::ads::LoadableAd> AdMobController::rewardBasedVideo;
std::atomic<bool> AdMobController::isRewardVideoLoaded{false};
std::atomic<bool> AdMobController::isRewardVideoShown{false};
std::atomic<bool> AdMobController::isRewardVideoCompleted{false};
float AdMobController::lastRewardVideoRequestTimestamp = 0;
AdMobController::WallTime AdMobController::lastRewardVideoLoadTime{};
std::atomic<bool> AdMobController::shouldLoadRewardedBasedVideoAdSignalReceived{false};

// An atomic pointer, unlike the other ad objects, so one thread can replace the whole pointer
// while another reads it.
std::atomic<std::shared_ptr<eng::ads::LoadedAd>> AdMobController::rewardInterstitialAd;
std::atomic<bool> AdMobController::isRewardInterstitialAdLoaded{false};
std::atomic<bool> AdMobController::isRewardInterstitialAdShown{false};
std::atomic<bool> AdMobController::isRewardInterstitialAdCompleted{false};
float AdMobController::lastRewardInterstitialRequestTimestamp = 0;
AdMobController::WallTime AdMobController::lastRewardInterstitialLoadTime{};
std::atomic<bool> AdMobController::shouldLoadRewardInterstitialAdSignalReceived{false};

std::vector<AdMobController::RequestRecord> AdMobController::requests;
std::vector<AdMobController::ShowRecord> AdMobController::shows;

namespace {

// Upper bound for each history: the 65th record pushes out the oldest.
constexpr size_t kHistory = 64;

}  // namespace

// GCC 12 reports a memcpy overlap inside std::string for the one-letter consent
// values assigned from here to the request builder, which cannot happen (its bug
// 105651, short strings built from literals); the silencing ends below.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
// A fresh process: no SDK objects, every flag at its first value.
void AdMobController::ResetClassState() {
  using C = AdMobController;
  C::_instance.reset();
  // The values below repeat the initialisers at the field definitions, so a changed default has to
  // be changed in both places. The const fields testDevices and contentRating need no reset.
  C::isInitialized = false;
  C::npa = "1";
  C::TEST_MODE = C::TEST_MODE_USE_TEST_AD_IDS = C::ADD_TEST_DEVICES_IN_NON_TEST_MODE = false;
  C::ENABLE_REWARDED_VIDEO_ADS = C::ENABLE_REWARDED_INTERSTITIAL_ADS = C::ENABLE_APP_OPEN_ADS = false;
  C::idleTimeLimitInSeconds = 7200;
  C::expirationDurationInHours = 2;
  C::USE_ADAPTIVE_BANNER = true;
  C::pleaseWaitCanvas.reset();
  C::audioVolume = 0;
  C::childDirected = false;
  C::bannerView.reset();
  C::isBannerLoaded = false;
  C::isBannerSetToVisibleByApp = false;
  C::shouldHandleBannerAdReceived = false;
  C::lastBannerTimestamp = 0;
  C::lastBannerLoadTime = {};
  C::bannerIsTop = false;
  C::interstitial.reset();
  C::isInterstitialOpen = false;
  // Has to be true while there is no ad object; false would send the next ShowFullscreen to the
  // show path with nothing to show.
  C::hasShownTheCurrentlyLoadedInterstitial = true;
  C::numOfTimesFullscreenIsLoaded = 0;
  C::lastInterstitialTimestamp = 0;
  C::lastInterstitialLoadTime = {};
  C::interstitialClosedSignal = false;
  C::rewardBasedVideo.reset();
  C::isRewardVideoLoaded = C::isRewardVideoShown = C::isRewardVideoCompleted = false;
  C::lastRewardVideoRequestTimestamp = 0;
  C::lastRewardVideoLoadTime = {};
  C::shouldLoadRewardedBasedVideoAdSignalReceived = false;
  C::rewardInterstitialAd.store(nullptr);
  C::isRewardInterstitialAdLoaded = C::isRewardInterstitialAdShown = C::isRewardInterstitialAdCompleted = false;
  C::lastRewardInterstitialRequestTimestamp = 0;
  C::lastRewardInterstitialLoadTime = {};
  C::shouldLoadRewardInterstitialAdSignalReceived = false;
  C::requests.clear();
  C::shows.clear();
  // Handlers of ads from before the reset must not match anything new.
  ++bannerGeneration;
  // The counters move on instead of returning to zero. After a return to zero the next request
  // would get 1 again, and a late handler of the old ad number 1 would pass as current.
  ++interstitialGeneration;
  ++rewardedGeneration;
  ++rewardInterstitialGeneration;
  // Cleared after the counter has moved: until then a late failure handler would still match and
  // could write its number again.
  failedInterstitial = 0;
  rewardOutcomes = 0;
}

namespace {

// Formats a wall time as UTC, cut down to whole seconds. Flooring to days gives the date, and what
// remains after that day gives the time, so the starting value set by Initialize prints as
// 1998-01-01T00:00:00Z. A default-constructed time prints as "unset".
std::string WallText(AdMobController::WallTime t) {
  if (t == AdMobController::WallTime{}) return "unset";
  auto secs = std::chrono::floor<std::chrono::seconds>(t);
  auto day = std::chrono::floor<std::chrono::days>(secs);
  std::chrono::year_month_day ymd{day};
  std::chrono::hh_mm_ss hms{secs - day};
  return fmt::format("{:04d}-{:02d}-{:02d}T{:02d}:{:02d}:{:02d}Z", int(ymd.year()), unsigned(ymd.month()),
                     unsigned(ymd.day()), hms.hours().count(), hms.minutes().count(), hms.seconds().count());
}

}  // namespace

void AdMobController::Awake() {
  KeepFirstInstance(_instance, this);
}

void AdMobController::OnDestroy() {
  // Only the registered object may clear the slot; a duplicate being destroyed must leave the
  // first instance in place.
  if (_instance.get() == this) _instance.reset();
}

// Does nothing until the tracking question is settled. After that the SDK setup runs until it
// succeeds once, while the consent and overlay steps at the end run on every call, even when the
// setup failed. RequestInterstitial calls this first, so each interstitial request follows the
// consent stored at that moment.
void AdMobController::Initialize() {
  if (!layout::Util::HasTrackingBeenDetermined()) return;
  if (!isInitialized) {
    try {
      eng::ads::AdsSdk& sdk = RequireSdk();
      sdk.SetiOSAppPauseOnBackground(true);
      sdk.Initialize([] {});
      eng::ads::RequestConfiguration config;
      // Either switch is enough to register the test devices; with both off the list stays as the
      // configuration created it.
      if (ADD_TEST_DEVICES_IN_NON_TEST_MODE || TEST_MODE) config.testDeviceIds.assign(testDevices.begin(), testDevices.end());
      sdk.SetRequestConfiguration(config);
      // Every format counts as expired until its first request records a real time.
      const WallTime longAgo = std::chrono::sys_days{std::chrono::year{1998} / 1 / 1};
      lastBannerLoadTime = lastInterstitialLoadTime = lastRewardInterstitialLoadTime = lastRewardVideoLoadTime = longAgo;
      // Called for its side effects: it finds the overlay, caches it and hides it. The returned
      // pointer is not needed.
      GetPleaseWaitCanvas();
      // Set last, so an exception from an earlier step leaves it false and the next call repeats
      // the whole setup.
      isInitialized = true;
      eng::log::Debug("AdMobController::Initialize done");
    } catch (const std::exception& e) {
      eng::log::Error("AdMobController ERROR in Initialize() {}", e.what());
    }
  }
  // With no stored answer the default is "npa". The stored value replaces whatever an earlier
  // SetConsent call left in the npa field, so a choice that should last has to be in the
  // preferences too.
  SetConsent(eng::PlayerPrefs::GetString("GDPR_npa", "npa"));
  HideWaitOverlay();
}

// Turns the dialog's words into the flag createAdRequest reads: "pa" gives "0" and "npa" gives
// "1". The comparison is exact, so "PA" logs the warning and gives "1".
void AdMobController::SetConsent(const std::string& new_consent) {
  // Only a plain yes allows personalised ads: a damaged value, which the consent
  // dialog treats as no answer, must not count as one.
  if (new_consent != "pa" && new_consent != "npa")
    eng::log::Warn("AdMobController::SetConsent \"{}\" is not a choice; asking for non-personalised ads",
                   new_consent);
  npa = new_consent == "pa" ? "0" : "1";
}

eng::ads::AdRequest AdMobController::createAdRequest() {
  eng::ads::AdRequest r;
  // The key is sent only to restrict ads. With personalised ads allowed it is left out, not sent
  // as "0".
  if (npa == "1") r.extras["npa"] = "1";
  return r;
}
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic pop
#endif

void AdMobController::SetVolume(float volume) {
  audioVolume = volume;
  // Before initialisation the volume is only stored, as the SDK is not yet set up to take it.
  if (isInitialized) Guarded("AdMobController::SetVolume", [&] { RequireSdk().SetApplicationVolume(volume); });
}

// Compares the fractional age with a strict limit. With a limit of 2, an age of 1.5 hours or
// exactly 2 hours is still fresh, and 2 hours and 1 second (about 2.0003) is expired. A load time
// ahead of the wall clock gives a negative age and counts as fresh.
bool AdMobController::Expired(WallTime loadTime) {
  double hours = std::chrono::duration<double, std::ratio<3600>>(WallClock() - loadTime).count();
  return hours > expirationDurationInHours;
}
bool AdMobController::HasBannerExpired() { return Expired(lastBannerLoadTime); }
// CreateFullscreen writes this time when it asks for the ad, so the age runs from the request and
// includes the time spent loading.
bool AdMobController::HasInterstitialExpired() { return Expired(lastInterstitialLoadTime); }
bool AdMobController::HasRewardVideoExpired() { return Expired(lastRewardVideoLoadTime); }
bool AdMobController::HasRewardInterstitialExpired() { return Expired(lastRewardInterstitialLoadTime); }

void AdMobController::DisposeAllAds() {
  eng::log::Debug("AdMobController::DisposeAllAds");
  DisposeBannerAd();
  DisposeRewardBasedVideo();
  DisposeRewardInterstitial();
  DisposeInterstitial();
  DisposeAppOpen();
}

void AdMobController::DisposeAppOpen() {
  // With app open ads switched off, the manager is not even looked up.
  if (!ENABLE_APP_OPEN_ADS) return;
  AdMobAppOpenAdManager::Instance()->DisposeAd();
}

// Keeps the newest kHistory requests, oldest first. The extras are stored with each one, so the
// state dump shows whether that request carried the consent key.
void AdMobController::RecordRequest(const std::string& format, const std::string& unitId, const eng::ads::AdRequest& r) {
  if (requests.size() >= kHistory) requests.erase(requests.begin());
  requests.push_back({format, unitId, r.extras, GameClock()});
}

void AdMobController::RecordShow(const std::string& format) {
  if (shows.size() >= kHistory) shows.erase(shows.begin());
  // Both clocks are kept because scaled game time and unscaled time can drift apart.
  shows.push_back({format, GameClock(), eng::Time::unscaledTime()});
}

void AdMobController::ProcessSdkEvents() {
  // Failed ads go first, so a listener that looks at the interstitial from its callback no longer
  // finds the failed object.
  DropFailedAds();
  DeliverRewardOutcomes();
}

void AdMobController::DeliverRewardOutcomes() {
  // Reading and clearing in one atomic step keeps an outcome raised during delivery: it lands in
  // the emptied mask and is delivered by the next call.
  unsigned bits = rewardOutcomes.exchange(0);
  // The bits are already taken here, so outcomes that arrive while no engine is running are
  // dropped, not postponed.
  if (!bits || !eng::Engine::Current()) return;
  // Each listener receives every outcome in the mask, in the order of the checks below. A mask of
  // 6 (completed 2 plus incomplete 4) calls completed, closed, incomplete, closed.
  for (RewardAdListener* l : eng::Engine::Get().FindObjectsOfType<RewardAdListener>()) {
    if (bits & kRewardFailedToShow) l->OnRewardVideoFailedToShow();
    if (bits & kRewardCompleted) {
      l->OnRewardVideoCompleted();
      l->OnRewardVideoClosed();
    }
    if (bits & kRewardIncomplete) {
      l->OnRewardVideoIncomplete();
      l->OnRewardVideoClosed();
    }
    // Here closed comes before completed, the reverse of the rewarded video case, so a listener
    // must not depend on one order for both formats.
    if (bits & kRewardInterstitialEarned) {
      l->OnRewardVideoClosed();
      l->OnRewardVideoCompleted();
    }
  }
}

// Builds a JSON snapshot of the class-level state. The atomics are loaded one at a time, so a
// handler running meanwhile can make two fields reflect slightly different moments.
std::string AdMobController::DumpState() const {
  nlohmann::json j;
  j["isInitialized"] = isInitialized;
  j["npa"] = npa;
  j["enabled"] = {{"rewardedVideo", ENABLE_REWARDED_VIDEO_ADS},
                  {"rewardedInterstitial", ENABLE_REWARDED_INTERSTITIAL_ADS},
                  {"appOpen", ENABLE_APP_OPEN_ADS}};
  j["banner"] = {{"exists", bannerView != nullptr},
                 {"isTop", bannerIsTop},
                 {"isBannerLoaded", isBannerLoaded.load()},
                 {"isBannerSetToVisibleByApp", isBannerSetToVisibleByApp},
                 {"shouldHandleBannerAdReceived", shouldHandleBannerAdReceived.load()},
                 {"lastBannerTimestamp", lastBannerTimestamp},
                 {"lastBannerLoadTime", WallText(lastBannerLoadTime)}};
  bool interstitialLoaded = false;
  // IsLoaded goes to the SDK and may throw; the guard then leaves the answer false and the dump
  // still completes.
  if (interstitial) Guarded("AdMobController::DumpState", [&] { interstitialLoaded = interstitial->IsLoaded(); });
  j["interstitial"] = {{"exists", interstitial != nullptr},
                       {"loaded", interstitialLoaded},
                       {"isInterstitialOpen", isInterstitialOpen.load()},
                       {"hasShownTheCurrentlyLoadedInterstitial", hasShownTheCurrentlyLoadedInterstitial.load()},
                       {"numOfTimesFullscreenIsLoaded", numOfTimesFullscreenIsLoaded},
                       {"lastInterstitialTimestamp", lastInterstitialTimestamp},
                       {"lastInterstitialLoadTime", WallText(lastInterstitialLoadTime)}};
  j["rewardedVideo"] = {{"exists", rewardBasedVideo != nullptr},
                        {"isRewardVideoLoaded", isRewardVideoLoaded.load()},
                        {"isRewardVideoShown", isRewardVideoShown.load()},
                        {"isRewardVideoCompleted", isRewardVideoCompleted.load()},
                        {"lastRewardVideoRequestTimestamp", lastRewardVideoRequestTimestamp},
                        {"lastRewardVideoLoadTime", WallText(lastRewardVideoLoadTime)}};
  j["rewardedInterstitial"] = {{"exists", rewardInterstitialAd.load() != nullptr},
                               {"isRewardInterstitialAdLoaded", isRewardInterstitialAdLoaded.load()},
                               {"isRewardInterstitialAdShown", isRewardInterstitialAdShown.load()},
                               {"isRewardInterstitialAdCompleted", isRewardInterstitialAdCompleted.load()},
                               {"lastRewardInterstitialRequestTimestamp", lastRewardInterstitialRequestTimestamp},
                               {"lastRewardInterstitialLoadTime", WallText(lastRewardInterstitialLoadTime)}};
  nlohmann::json req = nlohmann::json::array();
  for (auto& r : requests)
    req.push_back({{"format", r.format}, {"unitId", r.unitId}, {"extras", r.extras}, {"gameTime", r.gameTime}});
  j["requests"] = req;
  nlohmann::json sh = nlohmann::json::array();
  for (auto& s : shows) sh.push_back({{"format", s.format}, {"gameTime", s.gameTime}, {"realTime", s.realTime}});
  j["shows"] = sh;
  return j.dump();
}

}  // namespace ads
