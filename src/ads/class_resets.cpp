/*
 * Hands the engine the static reset functions of six ad classes, so that it can clear their
 * class-wide state. A class that gains static state later needs its own line here, or that state
 * is left out.
 */
#include "ads/class_resets.h"

#include "ads/admob_app_open_ad_manager.h"
#include "ads/admob_controller.h"
#include "ads/admob_listener.h"
#include "ads/ads_controller.h"
#include "ads/interstitial_ad_listener.h"
#include "ads/interstitial_wait_canvas.h"
#include "engine/core/engine.h"

namespace ads {

void RegisterClassResets(eng::Engine& engine) {
  engine.AddClassReset(&AdMobController::ResetClassState);
  engine.AddClassReset(&AdMobListener::ResetClassState);
  engine.AddClassReset(&AdMobAppOpenAdManager::ResetClassState);
  engine.AddClassReset(&AdsController::ResetClassState);
  engine.AddClassReset(&InterstitialAdListener::ResetClassState);
  engine.AddClassReset(&InterstitialWaitCanvas::ResetClassState);
}

}  // namespace ads
