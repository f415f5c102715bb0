// Sending the game to the background and back (the window minimised and
// restored) runs the ad rules on the screens that keep them: the time away is
// noted, and the interval before the next full-screen ad starts again on return.
// The world selection and the loading screens answer with their own steps.
#include <gtest/gtest.h>

#include <string>

#include "flow/flow_driver.h"
#include "screens/screen_ad_pacing.h"

namespace {

using Pacing = screens::ScreenAdPacing;

class BackgroundAds : public ::testing::Test, public flow::Driver {};

TEST_F(BackgroundAds, TheScreensThatKeepTheRulesRunThemOnMinimiseAndRestore) {
  struct Case {
    const char* scene;
    bool rules;
  };
  const Case cases[] = {
      {"SplashScene", true},       {"TitleScene", true},       {"LevelSelectScene", true}, {"CardSetSelectScene", true},
      {"B1", true},                {"WinGameScene", true},     {"HelpScene", true},        {"WorldSelectScene", false},
      {"LoadingScene", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    ASSERT_TRUE(t->LoadSceneNow(c.scene));
    Frames(3);  // the loading screen goes on from its tenth frame
    ASSERT_EQ(Scene(), c.scene);
    Pacing::pauseStartTimeInSeconds = 0;
    Pacing::lastInterstitialDisplayTimeInSeconds = 0;
    const double awayAt = t->time().unscaledTime;
    t->ApplicationPause(true);
    EXPECT_EQ(Pacing::pauseStartTimeInSeconds, c.rules ? float(awayAt) : 0.0f) << "the time away is noted";
    t.clock->Advance(4);  // minimised: no frame runs
    Frames(1);
    const double backAt = t->time().time;
    t->ApplicationPause(false);
    EXPECT_EQ(Pacing::lastInterstitialDisplayTimeInSeconds, c.rules ? float(backAt) : 0.0f)
        << "the ad interval starts again on return";
  }
}

}  // namespace
