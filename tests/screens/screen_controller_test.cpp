// The screen controller base: pausing the game clock, the volume relays, the
// first screen's start-up time, and the advertising side reached through its hooks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/sound_fx_manager.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "screens/screen_ad_hooks.h"
#include "screens/screen_controller.h"
#include "support/test_engine.h"

namespace {

// The controller is created directly in the engine, without a scene. It has not had its start step
// when a test begins, so a test can still change what that step will see.
struct ScreenTest : ::testing::Test {
  testing_support::TestEngine e;
  screens::ScreenController* screen = nullptr;

  void SetUp() override { screen = e->CreateObject("ScreenController")->AddComponent<screens::ScreenController>(); }
};

// The scale is set before the first step because the screen remembers the value it starts with.
// Using 0.5 tells a real restore from a plain reset to 1.
TEST_F(ScreenTest, ResumingRestoresTheTimeScaleTheScreenStartedWith) {
  eng::Time::SetTimeScale(0.5f);
  e.Step();
  screen->Pause(true);
  EXPECT_TRUE(screen->IsPaused());
  EXPECT_EQ(eng::Time::timeScale(), 0);
  screen->Pause(false);
  EXPECT_FALSE(screen->IsPaused());
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.5f);
}

TEST_F(ScreenTest, VolumeControlsStoreTheirPercentageAsAFraction) {
  auto* sounds = e->CreateObject("SoundFxManager")->AddComponent<audio::SoundFxManager>();
  e.Step();
  screen->OnSoundVolumeChanged(50);
  // Sent by name, so this also checks that the message reaches the handler with its float
  // argument: 25 is stored as 0.25.
  screen->gameObject()->SendMessage("OnMusicVolumeChanged", 25.0f);
  EXPECT_FLOAT_EQ(eng::PlayerPrefs::GetFloat("soundVolume", -1), 0.5f);
  EXPECT_FLOAT_EQ(sounds->globalVolume, 0.5f);
  EXPECT_FLOAT_EQ(eng::PlayerPrefs::GetFloat("musicVolume", -1), 0.25f);
  // Not a number: nothing changes.
  screen->OnSoundVolumeChanged(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(eng::PlayerPrefs::GetFloat("soundVolume", -1), 0.5f);
}

// The start-up time is static and taken by the first controller only. The five seconds between the
// loads make sure that a second write would give a different value.
TEST(ScreenStartup, TheStartupTimeIsTheFirstScreensAcrossLoads) {
  testing_support::TestEngine e;
  for (const char* name : {"First", "Second"})
    e->RegisterScene(
        name, [](eng::Engine& en) { en.CreateObject("ScreenController")->AddComponent<screens::ScreenController>(); });
  // Ends the test if an earlier screen has already cleared the flag, since the later checks would
  // then prove nothing.
  ASSERT_TRUE(screens::ScreenController::isFirstScene);
  e->LoadSceneNow("First");
  const auto first = screens::ScreenController::startupTime;
  EXPECT_FALSE(screens::ScreenController::isFirstScene);
  e.Run(5);
  e->LoadSceneNow("Second");
  EXPECT_EQ(screens::ScreenController::startupTime, first);
}

// Records calls in order in a list owned by the test. The hooks it does not override keep their
// base behaviour and leave no entry.
struct RecordingAdHooks : screens::ScreenAdHooks {
  std::vector<std::string>* calls;
  explicit RecordingAdHooks(std::vector<std::string>* c) : calls(c) {}
  void SetupAds(screens::ScreenController&) override { calls->push_back("SetupAds"); }
  void OnApplicationPause(screens::ScreenController&, bool paused) override {
    calls->push_back(paused ? "Paused" : "Resumed");
  }
  void OnGDPRChanged(screens::ScreenController&, const std::string& choice) override {
    calls->push_back("GDPR " + choice);
  }
};

TEST_F(ScreenTest, AdvertisingGoesThroughTheInstalledHooksAndDefaultsShowNothing) {
  EXPECT_FALSE(screen->ShowInterstitial()) << "no ad controller: no interstitial";
  EXPECT_FALSE(screen->CanShowInterstitial(true));

  std::vector<std::string> calls;
  screens::ScreenController::SetAdHooks(std::make_unique<RecordingAdHooks>(&calls));
  e.Step();  // the start step asks for an interstitial
  // Sent before shouldHandlePause is set, so it must not be recorded. The expected list therefore
  // holds "Paused" once although the pause is sent twice.
  e->ApplicationPause(true);
  screen->shouldHandlePause = true;
  e->ApplicationPause(true);
  e->SendMessageToAll("OnGDPRChanged", std::string("npa"));
  EXPECT_EQ(calls, (std::vector<std::string>{"SetupAds", "Paused", "GDPR npa"}));

  // A fresh engine starts without them.
  testing_support::TestEngine fresh;
  // The hooks are static, so building another engine has to put the defaults back. The cast gives
  // null once the installed object is of another type.
  EXPECT_EQ(dynamic_cast<RecordingAdHooks*>(&screens::ScreenController::adHooks()), nullptr);
}

}  // namespace
