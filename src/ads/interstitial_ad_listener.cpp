/*
 * Passes an interstitial's close from the ad controller to a handler object. Update turns the
 * controller's signal into isSignalReceived through the virtual OnInterstitialClosed, takes that
 * flag in the same pass, messages the handler and then, if told to, requests the next ad.
 */
#include "ads/interstitial_ad_listener.h"

#include <nlohmann/json.hpp>

#include "ads/admob_controller.h"
#include "ads/single_instance.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace ads {

eng::Ref<InterstitialAdListener> InterstitialAdListener::_instance;

void InterstitialAdListener::ResetClassState() { _instance.reset(); }

void InterstitialAdListener::Awake() {
  KeepFirstInstance(_instance, this);
}

void InterstitialAdListener::OnDestroy() {
  // A rejected copy is destroyed too, and must not clear the role that the first instance still
  // holds.
  if (_instance.get() == this) _instance.reset();
}

void InterstitialAdListener::OnInterstitialClosed() { isSignalReceived = true; }

void InterstitialAdListener::Update() {
  // The SDK's close handlers may run on its own thread, so they only raise the
  // controller's signal; the listener takes it here.
  if (AdMobController::interstitialClosedSignal.exchange(false)) OnInterstitialClosed();
  // Reading and clearing in one step means that several closes before one Update give a single
  // message.
  if (!isSignalReceived.exchange(false)) return;
  eng::log::Debug("InterstitialAdListener::Update: interstitial closed");
  if (eng::GameObject* h = handler.get()) h->SendMessage("OnInterstitialClosedSignalFromListener");
  if (shouldLoadInterstitialWhenClosed) AdMobController::CreateFullscreen();
}

std::string InterstitialAdListener::DumpState() const {
  nlohmann::json j;
  j["handler"] = handler ? handler->name() : "";
  j["isSignalReceived"] = isSignalReceived.load();
  j["shouldLoadInterstitialWhenClosed"] = shouldLoadInterstitialWhenClosed;
  return j.dump();
}

}  // namespace ads
