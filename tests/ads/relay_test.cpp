// The relay between the SDK's callbacks and the frame loop.
#include <atomic>
#include <chrono>
#include <thread>

#include "ads/admob_app_open_ad_manager.h"
#include "ads/admob_listener.h"
#include "ads/interstitial_ad_listener.h"
#include "ads_fixture.h"
#include "screens/generic_game_settings.h"

namespace ads_test {
namespace {

// Callbacks raised from another thread, as the network raises them: every close
// reaches the waiting screen exactly once. (Also built under ThreadSanitizer.)
TEST_F(AdsTest, RelayHandlesEachCallbackFromAnotherThreadOnce) {
  eng::GameObject* waiting = te->CreateObject("Waiting");
  auto* counter = waiting->AddComponent<MessageCounter>("OnInterstitialClosedSignalFromListener");
  ads::InterstitialAdListener::Instance()->handler = waiting;
  auto ad = LoadInterstitial();

  constexpr int kRaises = 40;
  std::atomic<int> seen{0};
  std::atomic<bool> done{false};
  // The thread raises its next close only after the frame loop has reported the last one through
  // seen, so no two closes can merge. With i at 0 it waits until seen is 1.
  std::thread network([&] {
    for (int i = 0; i < kRaises; ++i) {
      ad->Close();  // the SDK's closed handler, on this thread
      ads::AdMobController::shouldLoadRewardInterstitialAdSignalReceived = true;
      while (seen.load() <= i && !done) std::this_thread::yield();
    }
  });
  // A lost callback would leave seen short of kRaises for good, so a deadline makes the test fail
  // instead of hang.
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (seen < kRaises && std::chrono::steady_clock::now() < until) {
    te.Step();
    seen = counter->count;
  }
  // Frees the network thread if the deadline passed while it still waited on seen; join would
  // otherwise never return.
  done = true;
  network.join();
  // The thread sets the load signal after Close, so the last count can arrive before that signal
  // is up. Stepping again after the join handles it, and would also show a close delivered twice.
  te.Step(1.0 / 60, 3);
  EXPECT_EQ(counter->count, kRaises);
  EXPECT_FALSE(ads::AdMobController::shouldLoadRewardInterstitialAdSignalReceived);
}

TEST_F(AdsTest, OneLoadSignalPerFrameInOrder) {
  ads::AdMobController::shouldLoadRewardInterstitialAdSignalReceived = true;
  ads::AdMobController::shouldLoadRewardedBasedVideoAdSignalReceived = true;
  ads::AdMobAppOpenAdManager::shouldLoadAppOpenAdSignalReceived = true;  // no manager: passed over
  // One step takes the interstitial's signal and leaves the rewarded video's for the next frame.
  te.Step();
  EXPECT_FALSE(ads::AdMobController::shouldLoadRewardInterstitialAdSignalReceived);
  EXPECT_TRUE(ads::AdMobController::shouldLoadRewardedBasedVideoAdSignalReceived);
  te.Step();
  EXPECT_FALSE(ads::AdMobController::shouldLoadRewardedBasedVideoAdSignalReceived);
  // With no manager to load it, the app open signal stays raised instead of being dropped.
  EXPECT_TRUE(ads::AdMobAppOpenAdManager::shouldLoadAppOpenAdSignalReceived);
  EXPECT_EQ(ads::AdMobListener::appOpenAdManager, nullptr);
}

TEST_F(AdsTest, AppOpenLoadPacing) {
  screens::GenericGameSettings::instance->allowAppOpenAds = true;
  screens::GenericGameSettings::instance->PushLoadSwitches();
  te.Step();
  ASSERT_NE(ads::AdMobListener::appOpenAdManager, nullptr);
  struct Case {
    int interval;
    std::vector<int> loads;  // which signals (from 1) load
  };
  // Interval 2 loads on every third signal and interval 0 on every second, so even 0 never loads
  // on two signals running.
  for (const Case& c : {Case{2, {1, 4, 7}}, Case{0, {1, 3, 5, 7}}}) {
    SCOPED_TRACE(c.interval);
    screens::GenericGameSettings::appOpenLoadInterval = c.interval;
    screens::GenericGameSettings::instance->PushLoadSwitches();
    // Signal 7 of the first case loads, and the count it leaves would hold back signal 1 of the
    // next.
    ads::AdMobListener::appOpenLoadRequestCount = 0;
    std::vector<int> loads;
    for (int signal = 1; signal <= 7; ++signal) {
      // A load goes out when the count was 0 as the signal was handled.
      bool loadsNow = ads::AdMobListener::appOpenLoadRequestCount == 0;
      ads::AdMobAppOpenAdManager::shouldLoadAppOpenAdSignalReceived = true;
      te.Step();
      EXPECT_FALSE(ads::AdMobAppOpenAdManager::shouldLoadAppOpenAdSignalReceived);
      if (loadsNow) loads.push_back(signal);
    }
    EXPECT_EQ(loads, c.loads);
  }
}

TEST_F(AdsTest, AppOpenCloseReachesEveryScreenOnce) {
  std::vector<MessageCounter*> screens;
  for (int i = 0; i < 3; ++i)
    screens.push_back(te->CreateObject("Screen" + std::to_string(i))->AddComponent<MessageCounter>("OnAppOpenAdClosed"));
  ads::AdMobListener::shouldHandleAppOpenAdClosed = true;
  te.Step();
  // A second frame without a new signal shows that the close is not sent again.
  te.Step();
  for (auto* s : screens) EXPECT_EQ(s->count, 1);
}

TEST_F(AdsTest, ABannerNobodyWantsAnyMoreIsHiddenOnTheNextFrame) {
  ads::AdMobController::TEST_MODE = ads::AdMobController::TEST_MODE_USE_TEST_AD_IDS = true;  // a banner unit
  for (bool wanted : {false, true}) {
    SCOPED_TRACE(wanted);
    ads::AdMobController::DisposeBannerAd();
    te->time().time += 120;
    ads::AdMobController::ShowBannerAd();
    auto banner = sdk->Last("banner");
    ASSERT_TRUE(banner);
    // Hidden while still loading: its arrival makes it visible all the same, and the next frame
    // takes it down. The wanted case shows that the frame does not hide every banner.
    if (!wanted) ads::AdMobController::HideBannerAd();
    banner->CompleteLoad();  // the SDK shows a banner as it arrives
    EXPECT_TRUE(banner->visible);
    te.Step();
    EXPECT_EQ(banner->visible.load(), wanted);
  }
}

}  // namespace
}  // namespace ads_test
