// The interstitial and wait-overlay operations of the ad controller.
#include "ads/admob_controller.h"
#include "ads/admob_internal.h"
#include "ads/interstitial_wait_canvas.h"
#include "ads/zel_ad_settings.h"
#include "engine/core/game_object.h"

namespace ads {

using namespace ads::admob_internal;

namespace {
// A request still loading holds back new ones for this long; so does a burst of
// requests with no pause of this length between them.
constexpr double kRequestWindowSeconds = 180;
}  // namespace

// Asks for a new interstitial unless one is on screen, still loading within the window, or loaded
// and unshown. An ad requested at 1000 s and still loading blocks calls up to 1180 s; after that
// it is replaced. A loaded unshown ad blocks whatever its age, since only IsFullscreenLoaded
// checks expiry.
void AdMobController::CreateFullscreen() {
  DropFailedAds();
  const double now = GameClock();
  // Counts requests that follow each other within the window. The fifth in a row finds 4 and
  // passes; the sixth finds 5 and is held back if the ad object still exists.
  if (now - lastInterstitialTimestamp > kRequestWindowSeconds) numOfTimesFullscreenIsLoaded = 0;
  if (isInterstitialOpen) return;
  // Without an ad object neither limit applies, so a new request may follow at once after
  // DropFailedAds or DisposeInterstitial.
  if ((numOfTimesFullscreenIsLoaded > 4 || !hasShownTheCurrentlyLoadedInterstitial) && lastInterstitialTimestamp != 0 &&
      interstitial) {
    bool loaded = false;
    Guarded("AdMobController::CreateFullscreen", [&] { loaded = interstitial->IsLoaded(); });
    if (loaded || now - lastInterstitialTimestamp <= kRequestWindowSeconds) return;
  }
  RequestInterstitial();
  isInterstitialOpen = false;
  // This bookkeeping runs even when RequestInterstitial returned early. The missing ad object then
  // lets the next call through.
  hasShownTheCurrentlyLoadedInterstitial = false;
  lastInterstitialTimestamp = float(now);
  lastInterstitialLoadTime = WallClock();
  ++numOfTimesFullscreenIsLoaded;
}

void AdMobController::RequestInterstitial() {
  Initialize();
  if (!isInitialized) return;
  std::string unit = TEST_MODE && TEST_MODE_USE_TEST_AD_IDS ? ZelAdSettings::TestInterstitialId
                                                             : ZelAdSettings::AdMobAndroidInterstitialId;
  if (unit.empty()) return;
  Guarded("AdMobController::RequestInterstitial", [&] {
    // Moved on before the old ad is destroyed, so any handler that fires during Destroy is already
    // outdated.
    uint64_t gen = ++interstitialGeneration;
    // The move empties the field, so if creating the new ad throws, no destroyed object stays
    // behind in it.
    if (auto old = std::move(interstitial)) old->Destroy();
    interstitial = RequireSdk().CreateInterstitial(unit);
    eng::ads::FullScreenEvents ev;
    ev.loaded = [gen] {
      if (gen != interstitialGeneration) {
        eng::log::Debug("AdMobController interstitial loaded after it was thrown away; ignored");
        return;
      }
      // ShowFullscreen may have used up the flag while the ad was still loading; this makes the
      // arrived ad showable again.
      hasShownTheCurrentlyLoadedInterstitial = false;
    };
    ev.failedToLoad = [gen](const eng::ads::AdError& e) {
      eng::log::Info("AdMobController interstitial failed to load: {}", e.message);
      // Only the number is noted here; DropFailedAds destroys the object in the frame loop.
      if (gen == interstitialGeneration) failedInterstitial = gen;
    };
    // A close or a failed show always releases whoever waits, even for an ad that
    // was thrown away meanwhile: only one interstitial can be on screen.
    ev.closed = [] {
      isInterstitialOpen = false;
      interstitialClosedSignal = true;
    };
    ev.failedToShow = [gen](const eng::ads::AdError& e) {
      eng::log::Info("AdMobController interstitial failed to show: {}", e.message);
      if (gen == interstitialGeneration) failedInterstitial = gen;
      isInterstitialOpen = false;
      interstitialClosedSignal = true;
    };
    // Attached before Load so that a result arriving during the call finds its handlers.
    interstitial->SetEvents(std::move(ev));
    eng::ads::AdRequest request = createAdRequest();
    RecordRequest("interstitial", unit, request);
    interstitial->Load(request);
  });
}

// Either requests or shows, not both: with nothing pending it only starts a load, and a later call
// shows the ad.
void AdMobController::ShowFullscreen() {
  DropFailedAds();
  Guarded("AdMobController::ShowFullscreen", [] {
    if (hasShownTheCurrentlyLoadedInterstitial) {
      CreateFullscreen();
    } else {
      // Set before the attempt, so a show that finds the ad unready still counts, and the next
      // call goes to CreateFullscreen.
      hasShownTheCurrentlyLoadedInterstitial = true;
      ShowInterstitial();
    }
  });
}

void AdMobController::ShowInterstitial() {
  if (!isInitialized) return;
  bool loaded = false;
  Guarded("AdMobController::ShowInterstitial", [&] { loaded = interstitial && interstitial->IsLoaded(); });
  if (!loaded) {
    eng::log::Info("Interstitial is not ready yet.");
    return;
  }
  // Raised before Show, because a close handler running inside that call must have the last word.
  isInterstitialOpen = true;
  RecordShow("interstitial");
  bool shown = Guarded("AdMobController::ShowInterstitial", [] { interstitial->Show(); });
  if (!shown) {
    // The bridge refused: the same as the SDK's failed-to-show, so nobody waits.
    failedInterstitial = interstitialGeneration.load();
    isInterstitialOpen = false;
    interstitialClosedSignal = true;
  }
}

// A query with a side effect: a loaded ad past either age limit is destroyed and the answer is
// false.
bool AdMobController::IsFullscreenLoaded() {
  DropFailedAds();
  bool answer = false;
  Guarded("AdMobController::IsFullscreenLoaded", [&] {
    if (!interstitial) return;
    if (interstitial->IsLoaded() &&
        (GameClock() - lastInterstitialTimestamp > idleTimeLimitInSeconds || HasInterstitialExpired())) {
      DisposeInterstitial();
      return;
    }
    answer = interstitial && interstitial->IsLoaded();
  });
  return answer;
}

bool AdMobController::IsInterstitialOpen() { return interstitial && isInterstitialOpen; }

// Leaves isInterstitialOpen alone: the closed and failed-to-show handlers clear it, and
// CreateFullscreen refuses new requests until then.
void AdMobController::DisposeInterstitial() {
  if (!isInitialized) return;
  ++interstitialGeneration;
  if (auto old = std::move(interstitial)) Guarded("AdMobController::DisposeInterstitial", [&] { old->Destroy(); });
  interstitial.reset();
  hasShownTheCurrentlyLoadedInterstitial = true;
  lastInterstitialTimestamp = 0;
}

void AdMobController::DropFailedAds() {
  uint64_t failed = failedInterstitial.exchange(0);
  // A number from an older ad is ignored: if ad 3 failed but a request has since made the
  // generation 4, the new ad stays.
  if (failed == 0 || failed != interstitialGeneration || !interstitial) return;
  eng::log::Debug("AdMobController: dropping the interstitial the network could not deliver");
  if (auto old = std::move(interstitial)) Guarded("AdMobController::DropFailedAds", [&] { old->Destroy(); });
  interstitial.reset();
}

// ---- wait overlay ----

InterstitialWaitCanvas* AdMobController::GetPleaseWaitCanvas() {
  if (!pleaseWaitCanvas && Instance())
    pleaseWaitCanvas = Instance()->gameObject()->GetComponentInChildren<InterstitialWaitCanvas>();
  if (!pleaseWaitCanvas && InterstitialWaitCanvas::_instance) pleaseWaitCanvas = InterstitialWaitCanvas::_instance.get();
  InterstitialWaitCanvas* c = pleaseWaitCanvas.get();
  // Each lookup hides the overlay, including those from HasWaitOverlay and SetWaitMessage, so
  // texts have to be set before ShowWaitOverlay.
  if (c) c->Hide();
  return c;
}

bool AdMobController::HasWaitOverlay() { return GetPleaseWaitCanvas() != nullptr; }

bool AdMobController::ShowWaitOverlay() {
  InterstitialWaitCanvas* c = GetPleaseWaitCanvas();
  if (!c) return false;
  c->Show();
  return true;
}

// Answers true even without an overlay, since nothing is showing either way.
bool AdMobController::HideWaitOverlay() {
  if (InterstitialWaitCanvas* c = GetPleaseWaitCanvas()) c->Hide();
  return true;
}

void AdMobController::SetWaitMessage(const std::string& message, const std::string& waitMessage) {
  if (InterstitialWaitCanvas* c = GetPleaseWaitCanvas()) {
    c->SetMessage(message);
    c->SetWaitMessage(waitMessage);
  }
}

}  // namespace ads
