// The ad controller: requests and their consent extra, the interstitial's life,
// disposal, stale callbacks and SDK failures, the wait overlay and the singletons.
#include <chrono>

#include "ads/admob_controller.h"
#include "ads/interstitial_ad_listener.h"
#include "ads/interstitial_wait_canvas.h"
#include "ads_fixture.h"
#include "engine/core/log.h"
#include "engine/ui/ui_text.h"
#include "screens/generic_game_settings.h"

namespace ads_test {
namespace {

using Extras = std::map<std::string, std::string>;

TEST_F(AdsTest, ConsentExtraOnEveryRequest) {
  struct Case {
    const char* stored;  // null: no choice yet
    Extras expected;
  };
  const Case cases[] = {
      {nullptr, {{"npa", "1"}}},
      {"pa", {}},
      {"npa", {{"npa", "1"}}},
      // Only an exact "pa" allows personalised ads; anything else, as the consent
      // dialog reads it, is no choice.
      {"something else", {{"npa", "1"}}},
      {"NPA", {{"npa", "1"}}},
      {"npa ", {{"npa", "1"}}},
      {"PA", {{"npa", "1"}}},
      {"", {{"npa", "1"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "no choice");
    // The stored choice outlives a loop pass, so it is deleted first; the null case depends on the
    // key being absent.
    eng::PlayerPrefs::DeleteKey("GDPR_npa");
    if (c.stored) eng::PlayerPrefs::SetString("GDPR_npa", c.stored);
    // An ad still loading would block the next request, and the checks below would then read the
    // extras of the previous case.
    ads::AdMobController::DisposeInterstitial();
    ads::AdMobController::CreateFullscreen();
    ASSERT_FALSE(sdk->requests.empty());
    EXPECT_EQ(sdk->requests.back().request.extras, c.expected);
    EXPECT_EQ(ads::AdMobController::requests.back().extras, c.expected);  // and the state dump's history
  }
}

TEST_F(AdsTest, EmptyUnitsSwitchFormatsOff) {
  // The captured log shows why no banner was requested; a count of zero alone would not tell an
  // empty unit id from another refusal.
  eng::log::SetCapture(true);
  eng::log::ClearCaptured();
  ads::AdMobController::ShowBannerAd();
  // The wish to show a banner is kept even though no request follows it.
  EXPECT_TRUE(ads::AdMobController::isBannerSetToVisibleByApp);
  EXPECT_EQ(sdk->Count("banner"), 0);
  EXPECT_NE(eng::log::Captured().find("AdMobController RequestBanner returning because adUnitId is empty"),
            std::string::npos);
  eng::log::SetCapture(false);

  // Both formats are switched on here, so that their switches cannot be the reason for the zero
  // count below.
  ads::AdMobController::ENABLE_REWARDED_VIDEO_ADS = ads::AdMobController::ENABLE_REWARDED_INTERSTITIAL_ADS = true;
  ads::AdMobController::CreateRewardBasedVideo();
  ads::AdMobController::CreateRewardBasedInterstitial();
  EXPECT_EQ(sdk->Count("rewarded") + sdk->Count("rewardedInterstitial"), 0);
}

TEST_F(AdsTest, AnInterstitialIsShownOnceThenReplaced) {
  auto first = LoadInterstitial();
  ads::AdMobController::ShowFullscreen();
  EXPECT_EQ(first->shows, 1);
  EXPECT_TRUE(ads::AdMobController::IsInterstitialOpen());
  ads::AdMobController::CreateFullscreen();  // on screen: no new request
  EXPECT_EQ(sdk->Count("interstitial"), 1);

  first->Close();
  // A frame runs before the checks, because the listener handles an ad's signals on a later frame
  // than the callback that raised them.
  te.Step();
  EXPECT_FALSE(ads::AdMobController::IsInterstitialOpen());
  ads::AdMobController::ShowFullscreen();  // used: asks for a new one, shows nothing
  EXPECT_EQ(first->shows, 1);
  // The second request comes from ShowFullscreen itself, which finds the only ad already used.
  EXPECT_EQ(sdk->Count("interstitial"), 2);
  EXPECT_TRUE(first->destroyed);
}

TEST_F(AdsTest, RequestThrottle) {
  // A loaded ad not shown yet blocks new requests; so does one still loading, for 180 s.
  auto ad = LoadInterstitial();
  ads::AdMobController::CreateFullscreen();
  EXPECT_EQ(sdk->Count("interstitial"), 1);

  // Disposing lifts the block of the loaded ad. The request that follows is left unanswered on
  // purpose, to test the limit for an ad that is still loading.
  ads::AdMobController::DisposeInterstitial();
  ads::AdMobController::CreateFullscreen();
  EXPECT_EQ(sdk->Count("interstitial"), 2);
  te->time().time += 179;
  ads::AdMobController::CreateFullscreen();
  EXPECT_EQ(sdk->Count("interstitial"), 2);
  // 179 + 2 = 181 seconds since the request, just past the limit of 180, so the unanswered ad no
  // longer blocks and a third request goes out.
  te->time().time += 2;
  ads::AdMobController::CreateFullscreen();
  EXPECT_EQ(sdk->Count("interstitial"), 3);

  // Shown ads do not block, until more than four requests came without a pause
  // of 180 seconds between them.
  auto showAndClose = [&] {
    // When a request is already loading, this makes no new one but completes the pending ad, so
    // each pass of the loop below adds a single request.
    LoadInterstitial();
    ads::AdMobController::ShowFullscreen();
    sdk->Last("interstitial")->Close();
    te->time().time += 10;
  };
  for (int i = 0; i < 4; ++i) {
    showAndClose();
    ads::AdMobController::CreateFullscreen();
  }
  // Five requests in a row: the one made after the 181 seconds, then one from each of the four
  // passes, which are only 10 seconds apart.
  EXPECT_EQ(ads::AdMobController::numOfTimesFullscreenIsLoaded, 5);
  showAndClose();
  int made = sdk->Count("interstitial");
  // The last ad has been shown and closed, so an unshown ad cannot be what blocks here; the run of
  // five requests is.
  ads::AdMobController::CreateFullscreen();
  EXPECT_EQ(sdk->Count("interstitial"), made);
  // The pause has to be longer than 180 seconds to end the run, after which a single call makes a
  // request again.
  te->time().time += 181;
  ads::AdMobController::CreateFullscreen();
  EXPECT_EQ(sdk->Count("interstitial"), made + 1);
}

TEST_F(AdsTest, ExpiryByWallClockAndIdleGameClock) {
  struct Case {
    const char* name;
    double wallSeconds, gameSeconds;
    bool available;
  };
  const Case cases[] = {
      {"1 h 59 min on the wall clock", 119 * 60, 0, true},
      {"2 h 1 min on the wall clock", 121 * 60, 0, false},
      {"7199 idle game seconds", 0, 7199, true},
      {"7201 idle game seconds", 0, 7201, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The ad of an available case is still unshown and would block the load, so each case begins
    // without one.
    ads::AdMobController::DisposeInterstitial();
    auto ad = LoadInterstitial();
    // The two clocks are moved apart so that each case tests one limit. Both limits are 7200
    // seconds: 119 * 60 = 7140 stays below and 121 * 60 = 7260 goes over, as do 7199 and 7201 on
    // the game clock.
    te.clock->Advance(c.wallSeconds);  // the wall clock moves; no frame runs
    te->time().time += c.gameSeconds;
    EXPECT_EQ(ads::AdMobController::IsFullscreenLoaded(), c.available);
    // Must come after the availability check: no frame has run, so it is that check which destroys
    // an expired ad.
    EXPECT_EQ(ad->destroyed.load(), !c.available);
  }
}

TEST_F(AdsTest, FailuresReleaseTheWaitingScreenAndLeaveNoAd) {
  eng::GameObject* waiting = te->CreateObject("Waiting");
  auto* counter = waiting->AddComponent<MessageCounter>("OnInterstitialClosedSignalFromListener");
  // The listener sends its closed message to this object, where the counter picks it up. A screen
  // waiting for that message would hang if a failed show did not send it.
  ads::InterstitialAdListener::Instance()->handler = waiting;

  auto ad = LoadInterstitial();
  ads::AdMobController::ShowFullscreen();
  ad->FailShow();
  EXPECT_EQ(counter->count, 0);  // the SDK's handler only raises the signal
  te.Step();
  EXPECT_EQ(counter->count, 1);
  EXPECT_FALSE(ads::AdMobController::interstitial);
  EXPECT_FALSE(ads::AdMobController::IsInterstitialOpen());

  // A failed load leaves no ad, so the next request goes out at once.
  ads::AdMobController::CreateFullscreen();
  int made = sdk->Count("interstitial");
  // Without this failure the request would still count as loading and hold back the next one for
  // 180 seconds.
  sdk->Last("interstitial")->FailLoad();
  ads::AdMobController::CreateFullscreen();
  EXPECT_EQ(sdk->Count("interstitial"), made + 1);

  // A bridge that throws on show counts as a failed show.
  sdk->Last("interstitial")->CompleteLoad();
  sdk->throwOnShow = true;
  ads::AdMobController::ShowFullscreen();
  te.Step();
  // One message for the refused show and one for the throwing bridge, so each failure releases the
  // screen once.
  EXPECT_EQ(counter->count, 2);
  EXPECT_FALSE(ads::AdMobController::interstitial);
}

TEST_F(AdsTest, CallbacksOfThrownAwayAdsChangeNothing) {
  ads::AdMobController::CreateFullscreen();
  auto old = sdk->Last("interstitial");
  // Needed to get a second ad at all, since the first is still loading; it also makes the first
  // one's callbacks stale.
  ads::AdMobController::DisposeInterstitial();
  ads::AdMobController::CreateFullscreen();
  auto current = sdk->Last("interstitial");
  ASSERT_NE(old, current);
  old->CompleteLoad();  // late answer for the disposed ad
  EXPECT_FALSE(ads::AdMobController::IsFullscreenLoaded());
  old->FailLoad();
  // Had the late failure cleared the current ad, this call would request a third one and the
  // pointer comparison below would fail.
  ads::AdMobController::CreateFullscreen();
  EXPECT_EQ(ads::AdMobController::interstitial.get(), static_cast<eng::ads::LoadableAd*>(current.get()));
  current->CompleteLoad();
  EXPECT_TRUE(ads::AdMobController::IsFullscreenLoaded());
}

TEST_F(AdsTest, DisposeThenRequestAgain) {
  auto ad = LoadInterstitial();
  ads::AdMobController::DisposeAllAds();
  EXPECT_TRUE(ad->destroyed);
  EXPECT_FALSE(ads::AdMobController::interstitial);
  // With the ad gone the state reads as already shown, so no unshown ad stands in the way of the
  // request below.
  EXPECT_TRUE(ads::AdMobController::hasShownTheCurrentlyLoadedInterstitial);
  EXPECT_EQ(ads::AdMobController::lastInterstitialTimestamp, 0);
  ads::AdMobController::CreateFullscreen();
  EXPECT_EQ(sdk->Count("interstitial"), 2);
}

TEST_F(AdsTest, FailedInitialisationIsRetriedAndVolumeWaitsForIt) {
  ads::AdMobController::DisposeInterstitial();
  ads::AdMobController::isInitialized = false;  // as before the first request
  int before = sdk->Count("interstitial");
  ads::AdMobController::SetVolume(0.5f);
  EXPECT_FLOAT_EQ(ads::AdMobController::audioVolume, 0.5f);
  // The SDK's volume is still -1, a value this test never sets, so the 0.5 has not reached it.
  EXPECT_FLOAT_EQ(sdk->volume, -1);  // not initialised: only stored

  sdk->throwOnInitialize = true;
  ads::AdMobController::CreateFullscreen();
  // The flag stays false after the exception, which is what lets the next call try the
  // initialisation again.
  EXPECT_FALSE(ads::AdMobController::isInitialized);
  EXPECT_EQ(sdk->Count("interstitial"), before);

  sdk->throwOnInitialize = false;
  ads::AdMobController::CreateFullscreen();
  EXPECT_TRUE(ads::AdMobController::isInitialized);
  // The failed attempt made no request and left nothing behind that blocks this one.
  EXPECT_EQ(sdk->Count("interstitial"), before + 1);
  EXPECT_TRUE(sdk->configurations.back().testDeviceIds.empty());
  ads::AdMobController::SetVolume(0.25f);
  EXPECT_FLOAT_EQ(sdk->volume, 0.25f);
}

TEST_F(AdsTest, WaitOverlay) {
  ads::InterstitialWaitCanvas* overlay = ads::InterstitialWaitCanvas::_instance.get();
  ASSERT_NE(overlay, nullptr);
  ASSERT_TRUE(ads::AdMobController::ShowWaitOverlay());
  EXPECT_TRUE(overlay->panel->activeInHierarchy());
  EXPECT_TRUE(ads::AdMobController::HasWaitOverlay());  // the lookup hides it
  EXPECT_FALSE(overlay->gameObject()->activeSelf());

  // Only the rich labels assigned: both texts still reach the screen.
  eng::UIText* msg = overlay->messageTextField.get();
  eng::UIText* wait = overlay->waitMessageTextField.get();
  overlay->messageTextFieldTMP = msg;
  overlay->waitMessageTextFieldTMP = wait;
  overlay->messageTextField = nullptr;
  overlay->waitMessageTextField = nullptr;
  ads::AdMobController::SetWaitMessage("Well played", "One moment");
  EXPECT_EQ(msg->text, "Well played");
  EXPECT_EQ(wait->text, "One moment");
}

TEST_F(AdsTest, LaterScreensCarryCopiesThatRemoveThemselves) {
  ads::AdMobController* controller = ads::AdMobController::Instance();
  screens::GenericGameSettings* settings = screens::GenericGameSettings::instance.get();
  // Set to differ from the default, so that a copy overwriting the surviving settings or the
  // switch would show up in the checks below.
  settings->allowRewardedInterstitialAds = true;  // the copy carries the default, false
  ads::AdMobController::ENABLE_REWARDED_INTERSTITIAL_ADS = true;
  te->LoadScene("Other");
  // Two frames let the new scene load and its copies remove themselves before the objects are
  // counted.
  te.Step(1.0 / 60, 2);
  EXPECT_EQ(te->activeSceneName(), "Other");
  EXPECT_EQ(ads::AdMobController::Instance(), controller);
  EXPECT_EQ(screens::GenericGameSettings::instance.get(), settings);
  EXPECT_TRUE(ads::AdMobController::ENABLE_REWARDED_INTERSTITIAL_ADS);
  EXPECT_EQ(te->FindObjectsOfType<ads::AdMobController>(true).size(), 1u);
  EXPECT_EQ(te->FindObjectsOfType<ads::InterstitialAdListener>(true).size(), 1u);
}

}  // namespace
}  // namespace ads_test
