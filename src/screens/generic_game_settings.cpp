/*
 * Holds the ad and product switches and passes the ad-related ones on to the ad code. Awake keeps
 * one settings object, copies its format switches to the ad controller and fills the relay's load
 * switches through PushLoadSwitches. OnDestroy empties the relay again when that object goes.
 */
#include "screens/generic_game_settings.h"

#include "ads/admob_controller.h"
#include "ads/admob_listener.h"
#include "ads/single_instance.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace screens {

eng::Ref<GenericGameSettings> GenericGameSettings::instance;
// Shared by all copies of the component. Of these statics, only those down to appOpenLoadInterval
// are handed to the ad code here.
bool GenericGameSettings::allowRewardedVideoAds = false;
bool GenericGameSettings::onlyLoadAppOpenAdInSetupAdFunction = false;
bool GenericGameSettings::onlyLoadRewardedInterstitialAdInSetupAdFunction = false;
bool GenericGameSettings::onlyLoadRewardedVideoAdInSetupAdFunction = false;
int GenericGameSettings::appOpenLoadInterval = 0;
int GenericGameSettings::secondsBetweenAppOpenAds = 20;
bool GenericGameSettings::bannerInGame = true;
bool GenericGameSettings::allowInterstitialForShuffles = false;
bool GenericGameSettings::allowInterstitialForNoMoreMoves = false;
bool GenericGameSettings::loadInterstitialOnWin = false;
bool GenericGameSettings::showRateButtonOnLevelSelectScreen = false;
bool GenericGameSettings::hasNews = false;
std::string GenericGameSettings::newsURL;
std::string GenericGameSettings::newsButtonText = "News";
bool GenericGameSettings::promptToBackup = false;
int GenericGameSettings::promptToBackupWhen = 2000;
bool GenericGameSettings::shouldPromptToBackupAfterError = false;

// Puts back the initial values of the instance and of the static switches that reach the ad code;
// the other statics keep what they hold.
void GenericGameSettings::ResetClassState() {
  instance.reset();
  allowRewardedVideoAds = false;
  onlyLoadAppOpenAdInSetupAdFunction = false;
  onlyLoadRewardedInterstitialAdInSetupAdFunction = false;
  onlyLoadRewardedVideoAdInSetupAdFunction = false;
  appOpenLoadInterval = 0;
}

void GenericGameSettings::Awake() {
  // A later copy leaves before the assignments below, so its own fields cannot overwrite the
  // switches already handed out.
  if (!ads::KeepFirstInstance(instance, this)) {
    eng::log::Debug("Destroying GenericGameSettings");
    return;
  }
  // The ad switches are copied once, from the first settings object.
  ads::AdMobController::ENABLE_REWARDED_VIDEO_ADS = allowRewardedVideoAds;
  ads::AdMobController::ENABLE_REWARDED_INTERSTITIAL_ADS = allowRewardedInterstitialAds;
  ads::AdMobController::ENABLE_APP_OPEN_ADS = allowAppOpenAds;
  PushLoadSwitches();
}

// The relay gets values, not a link to this object: a switch changed later takes effect there only
// after another call. settingsUp tells the relay that the rest has been filled in.
void GenericGameSettings::PushLoadSwitches() const {
  ads::AdMobListener::LoadSwitches& s = ads::AdMobListener::loadSwitches;
  s.settingsUp = true;
  s.appOpenAds = allowAppOpenAds;
  s.appOpenOnlyInSetup = onlyLoadAppOpenAdInSetupAdFunction;
  s.rewardedInterstitialOnlyInSetup = onlyLoadRewardedInterstitialAdInSetupAdFunction;
  s.rewardedVideoOnlyInSetup = onlyLoadRewardedVideoAdInSetupAdFunction;
  s.appOpenLoadInterval = appOpenLoadInterval;
}

void GenericGameSettings::OnDestroy() {
  // A rejected copy is destroyed while the first object is still in use, so it must not clear the
  // instance or the relay's switches.
  if (instance.get() != this) return;
  instance.reset();
  ads::AdMobListener::loadSwitches = {};
}

}  // namespace screens
