// When a screen may show a full-screen ad, on the three clocks the rules name.
#include "ads/admob_controller.h"
#include "ads/admob_app_open_ad_manager.h"
#include "ads/admob_listener.h"
#include "ads/interstitial_ad_listener.h"
#include "ads/interstitial_wait_canvas.h"
#include "ads_fixture.h"
#include "screens/generic_game_settings.h"
#include "engine/core/time.h"
#include "engine/ui/ui_text.h"

namespace ads_test {
namespace {

TEST_F(AdsTest, FirstMinutesAndIntervalTable) {
  struct Case {
    const char* name;
    double real, game, lastShown;
    bool ignoreLastDisplayTime, loaded, expected;
  };
  const Case cases[] = {
      {"first 150 real seconds", 149.5, 149.5, 0, false, true, false},
      {"just after 150 real seconds", 150.5, 150.5, 0, false, true, true},
      {"ignoring the times lifts the 150 seconds", 10, 10, 0, true, true, true},
      {"185 game seconds after the last ad", 600, 285, 100, false, true, false},
      {"186.5 game seconds after the last ad", 600, 286.5, 100, false, true, true},
      {"ignoring the times lifts the interval", 600, 150, 100, true, true, true},
      {"a long real time does not stand in for the game clock", 5000, 200, 100, false, true, false},
      {"nothing loaded", 600, 600, 0, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ads::AdMobController::DisposeInterstitial();
    if (c.loaded) LoadInterstitial();
    SetClocks(c.game, c.real);
    // The time of the last ad is static and would carry over from the case before, so each case
    // writes its own.
    screens::ScreenAdPacing::lastInterstitialDisplayTimeInSeconds = float(c.lastShown);
    // With the last ad at 100, game time 285 gives 185 seconds and is refused, while 286.5 gives
    // 186.5 and passes. A last time of 0 means no ad yet: at 150.5 seconds the interval would
    // still refuse, but the case expects an ad.
    EXPECT_EQ(screen->CanShowInterstitial(c.ignoreLastDisplayTime), c.expected);
  }
}

TEST_F(AdsTest, ShowingStartsTheIntervalAndAPausedGameHoldsIt) {
  SetClocks(200, 200);
  LoadInterstitial();
  ASSERT_TRUE(screen->ShowInterstitial());
  // The interval starts at the game time of the show, here 200, and not when the ad is closed.
  EXPECT_FLOAT_EQ(screens::ScreenAdPacing::lastInterstitialDisplayTimeInSeconds, 200);
  EXPECT_TRUE(screens::ScreenAdPacing::wasShowingInterstitialBeforeLostFocus);
  EXPECT_EQ(sdk->Last("interstitial")->shows, 1);
  sdk->Last("interstitial")->Close();
  te.Step();
  LoadInterstitial();  // the used ad is replaced by a new one

  // Paused: 300 real seconds pass, the game clock does not move.
  eng::Time::SetTimeScale(0);
  // 300 seconds would be more than enough if the interval ran on real time, so the refusal below
  // shows that it follows the game clock.
  te.Run(300, 0.25);
  EXPECT_FALSE(screen->CanShowInterstitial(false));
  eng::Time::SetTimeScale(1);
  // At normal speed the game clock gains 187 seconds, just over the 186.5 that the table above
  // lets through.
  te.Run(187, 0.25);
  EXPECT_TRUE(screen->CanShowInterstitial(false));
}

TEST_F(AdsTest, NothingLoadedRequestsOneWithoutMovingTheLastAdTime) {
  SetClocks(400, 400);
  screens::ScreenAdPacing::lastInterstitialDisplayTimeInSeconds = 0;
  int before = sdk->Count("interstitial");
  // With no ad held, ShowInterstitial has to fail, and it makes the request for a later try
  // itself.
  ads::AdMobController::DisposeInterstitial();
  EXPECT_FALSE(screen->ShowInterstitial());
  EXPECT_EQ(sdk->Count("interstitial"), before + 1);
  // A failed attempt must not start the interval, or the player would wait it out without having
  // seen an ad.
  EXPECT_EQ(screens::ScreenAdPacing::lastInterstitialDisplayTimeInSeconds, 0);
  EXPECT_FALSE(screens::ScreenAdPacing::wasShowingInterstitialBeforeLostFocus);
}

TEST_F(AdsTest, ReturningFromTheBackgroundRestartsTheInterval) {
  SetClocks(1000, 1000);
  LoadInterstitial();
  Pacing().HandleApplicationPauseForAds(true);
  te->time().unscaledTime += 600;  // ten minutes away: real time only
  Pacing().HandleApplicationPauseForAds(false);
  // The return counts like an ad just shown: the interval starts at game time 1000, although the
  // real clock has reached 1600.
  EXPECT_FLOAT_EQ(screens::ScreenAdPacing::lastInterstitialDisplayTimeInSeconds, 1000);
  EXPECT_FALSE(screen->CanShowInterstitial(false));
  // Game time is now 1186.5, which is 186.5 seconds after the return and enough for the interval.
  te->time().time += 186.5;
  EXPECT_TRUE(screen->CanShowInterstitial(false));
  // Not our own ad: the app-open manager is asked for a load.
  EXPECT_TRUE(ads::AdMobAppOpenAdManager::shouldLoadAppOpenAdSignalReceived);
}

TEST_F(AdsTest, TwoHoursInTheBackgroundDisposesEveryAd) {
  SetClocks(500, 500);
  auto ad = LoadInterstitial();
  Pacing().HandleApplicationPauseForAds(true);
  // Only the real clock moves, and the game clock stays near 500, so the ad's own expiry on idle
  // game time plays no part. 7100 seconds stay under the limit of 7200, and the 7201 of the second
  // absence exceed it.
  te->time().unscaledTime += 7100;
  Pacing().HandleApplicationPauseForAds(false);
  EXPECT_TRUE(ads::AdMobController::interstitial) << "under two hours the ad stays";

  Pacing().HandleApplicationPauseForAds(true);
  te->time().unscaledTime += 7201;
  Pacing().HandleApplicationPauseForAds(false);
  EXPECT_FALSE(ads::AdMobController::interstitial);
  EXPECT_TRUE(ad->destroyed);
}

TEST_F(AdsTest, WaitOverlayRouteSendsTheClosedMessageWhenNoAdCanShow) {
  eng::GameObject* waiting = te->CreateObject("Waiting");
  auto* counter = waiting->AddComponent<MessageCounter>("OnInterstitialClosedSignalFromListener");
  ads::InterstitialAdListener::Instance()->handler = waiting;
  SetClocks(20, 20);  // inside the first 150 seconds: no ad
  screen->interstitialWaitOverlayMessage = "Well played";
  Pacing().ShowInterstitialWaitOverlayThenShowInterstitialUsingInvoke(1);
  EXPECT_TRUE(ads::InterstitialWaitCanvas::_instance->gameObject()->activeSelf());
  EXPECT_EQ(ads::InterstitialWaitCanvas::_instance->messageTextField->text, "Well played");
  // Runs just past the delay of one second passed above; the extra step gives the listener a frame
  // to deliver the closed message.
  te.Run(1.1);
  te.Step();
  EXPECT_EQ(counter->count, 1);
  // The overlay has to go away by itself, as no ad appears whose closing could remove it.
  te.Run(3.1);
  EXPECT_FALSE(ads::InterstitialWaitCanvas::_instance->gameObject()->activeSelf());
}

TEST_F(AdsTest, AppOpenIsNeverShownAsShipped) {
  screens::GenericGameSettings::instance->allowAppOpenAds = true;
  screens::GenericGameSettings::instance->PushLoadSwitches();
  // An old start time, late clocks and the allowed setting remove other grounds for refusal, so
  // the result rests on the manager's switch.
  screens::ScreenController::startupTime = eng::Time::UtcNow() - std::chrono::hours(1);
  SetClocks(5000, 5000);
  te.Step();  // the relay makes the manager
  ASSERT_NE(ads::AdMobListener::appOpenAdManager, nullptr);
  ads::AdMobAppOpenAdManager::ENABLE_APP_OPEN_ADS = true;
  // GetConfig turns the switch off again even after it was forced on, and LoadAd then makes no
  // request.
  ads::AdMobAppOpenAdManager::Instance()->GetConfig();
  EXPECT_FALSE(ads::AdMobAppOpenAdManager::ENABLE_APP_OPEN_ADS);
  EXPECT_FALSE(Pacing().CanShowAppOpenAd());
  ads::AdMobAppOpenAdManager::Instance()->LoadAd();
  EXPECT_EQ(sdk->Count("appOpen"), 0);
}

}  // namespace
}  // namespace ads_test
