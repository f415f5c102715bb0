#pragma once
// A screen with the game's ad objects over an in-memory ads SDK, on a manual clock.
#include <gtest/gtest.h>

#include <memory>

#include "ads/admob_controller.h"
#include "content/ad_objects.h"
#include "engine/core/engine.h"
#include "engine/prefs/prefs.h"
#include "support/memory_ads_sdk.h"
#include "screens/screen_ad_pacing.h"
#include "screens/screen_controller.h"
#include "support/test_engine.h"

namespace ads_test {

// Counts one named message on its object.
class MessageCounter : public eng::Component {
 public:
  explicit MessageCounter(std::string message) : message_(std::move(message)) {}
  void Awake() override {
    HandleMessage(message_, [this](const eng::Value&) { ++count; });
  }
  int count = 0;

 private:
  std::string message_;
};

class AdsTest : public ::testing::Test {
 protected:
  std::shared_ptr<eng::ads::MemoryAdsSdk> sdk = std::make_shared<eng::ads::MemoryAdsSdk>();
  testing_support::TestEngine te{WithSdk()};
  screens::ScreenController* screen = nullptr;

  eng::EngineOptions WithSdk() const {
    eng::EngineOptions o;
    o.adsSdk = sdk;
    return o;
  }

  AdsTest() {
    // The screens run their ads through the pacing, as in the game.
    screens::ScreenController::SetAdHooks(screens::ScreenAdPacing::MakeScreenHooks());
    content::RegisterAdContent(*te);
    te->RegisterScene("Screen", [this](eng::Engine& e) {
      screen = e.CreateObject("Screen")->AddComponent<screens::ScreenController>();
    });
    te->RegisterScene("Other", [](eng::Engine& e) { e.CreateObject("Other"); });
    te->LoadSceneNow("Screen");
    te.Step();
  }

  // The screen's advertising operations beyond those the base forwards.
  screens::ScreenAdPacing Pacing() { return screens::ScreenAdPacing(*screen); }
  // The clocks as the pacing rules read them.
  void SetClocks(double game, double real) {
    te->time().time = game;
    te->time().unscaledTime = real;
  }
  // Requests an interstitial and lets the network fill it.
  std::shared_ptr<eng::ads::MemoryAdsSdk::Ad> LoadInterstitial() {
    ads::AdMobController::CreateFullscreen();
    auto ad = sdk->Last("interstitial");
    if (ad && !ad->loaded) ad->CompleteLoad();
    return ad;
  }
};

}  // namespace ads_test
