/*
 * Checks when the loading screen and the game's first screen hand over to the next one. The
 * release rules run first on hand-filled frames; the other tests build a Screens object, load a
 * scene by name and step the engine until the active scene changes. The controllers read static
 * fields such as nextSceneName, so a test sets these before it loads the scene. The ad tests swap
 * in counting hooks after the engine is built and before the loading screen starts. Loops that
 * wait for a scene change have a frame limit, so a screen that never lets go fails the test
 * instead of hanging it.
 */
#include "screens/loading_screen_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "consent/consent_screen_hooks.h"
#include "consent/gdpr_dialog_controller.h"
#include "content/screens/gdpr_dialog_template.h"
#include "engine/core/game_object.h"
#include "engine/prefs/prefs.h"
#include "engine/render/text_mesh.h"
#include "engine/prefs/pref_storage.h"
#include "support/memory_web_client.h"
#include "engine/services/online_services.h"
#include "engine/ui/slider.h"
#include "screens/first_screen_controller.h"
#include "screens/screen_ad_hooks.h"
#include "support/test_engine.h"

namespace {

using Frame = screens::LoadingScreenController::Frame;

// One row of the rule table: the frame fed to Evaluate, then the bar value and the release
// decision expected from it. The name is printed on failure, because the rows share one loop.
struct RuleCase {
  const char* name;
  Frame f;
  float bar;
  bool release;
};

// Fills a Frame from positional values, with defaults for a screen whose ad has not been shown. A
// negative progress means that no load has been started: With(false, false, 0.1f, -1, false) gives
// hasLoad false and loadProgress 0.
Frame With(bool ad, bool adjusting, float elapsed, float progress, bool focusBack, bool shown = false,
           bool waiting = false, bool full = true, float sinceShown = -1) {
  Frame f;
  f.showsInterstitial = ad;
  f.adjusting = adjusting;
  f.elapsed = elapsed;
  f.hasLoad = progress >= 0;
  f.loadProgress = progress < 0 ? 0 : progress;
  f.focusBack = focusBack;
  f.hasShown = shown;
  f.isWaiting = waiting;
  // Set apart from the progress, so a row can claim a bar that was full long enough while its
  // expected value is only 54. The time limits are tested that way.
  f.fullBarShown = full;
  f.sinceShown = sinceShown;
  return f;
}

// Evaluate is called without a controller and decides from the Frame alone, so waits of 20 or 60
// seconds need no engine or clock.
TEST(LoadingScreenRules, BarValuesAndReleaseOverTheCases) {
  // At load 0.9 the plain bar is 90 + 10 = 100, and a waiting ad holds it at 0.6 * 90 = 54. With
  // adjusting, the load counts half and the wait adds 25 a second up to 50: after 1 s it is 0.6 *
  // (45 + 25) = 42, after 3 s 0.6 * (45 + 50) = 57. Once the ad was shown and focus is back the
  // factor goes and the 10 returns: 45 + 50 + 10 = 105. The late rows release at 54, so release
  // does not depend on the bar value reaching 100.
  const std::vector<RuleCase> cases = {
      // No ad: the bar is the load plus 10, released as soon as the load is ready.
      {"no ad, no load yet", With(false, false, 0.1f, -1, false), 10, false},
      {"no ad, loading", With(false, false, 0.2f, 0.6f, false), 70, false},
      {"no ad, ready at 0.85", With(false, false, 0.2f, 0.85f, false, false, false, false), 95, true},
      {"no ad, adjusting flag has no effect", With(false, true, 0.2f, 0.9f, false), 100, true},
      // An ad on this screen: the bar shows 0.6 of its shares until the ad was shown.
      {"ad waiting", With(true, false, 1, 0.9f, false, false, true), 54, false},
      {"ad waiting, adjusting: half for the wait", With(true, true, 1, 0.9f, false, false, true), 42, false},
      {"ad waiting, adjusting, wait share capped", With(true, true, 3, 0.9f, false, false, true), 57, false},
      {"ad shown under a second ago", With(true, false, 2.5f, 0.9f, false, true, false, true, 0.5f), 54, false},
      {"ad shown, focus back", With(true, false, 4, 0.9f, true, true, false, true, 1.5f), 100, true},
      {"ad shown, focus back, bar not yet full long enough", With(true, false, 4, 0.9f, true, true, false, false, 1.5f),
       100, false},
      {"ad shown, adjusting, focus back", With(true, true, 4, 0.9f, true, true, false, true, 1.5f), 105, true},
      // An ad that could not show leaves a screen without one, and a bar that was
      // held at 0.6 of its shares and never filled.
      {"ad could not show: as without one", With(false, false, 2.1f, 0.9f, false, false, false, false), 100, true},
      {"ad could not show, adjusting: as without one", With(false, true, 2.1f, 0.9f, false, false, false, false), 100,
       true},
      {"still waiting at 10 s", With(true, false, 10, 0.9f, false, false, true), 54, false},
      {"focus back after 5 s", With(true, false, 5.5f, 0.9f, true, false, true), 54, true},
      {"20 s with a full bar", With(true, false, 20.5f, 0.9f, false, false, true), 54, true},
      {"60 s releases even without a full bar", With(true, false, 60.5f, 0.9f, false, false, true, false), 54, true},
      {"load not ready is never released", With(true, false, 61, 0.6f, true, true, false, true, 5), 70, false},
  };
  for (const RuleCase& c : cases) {
    const auto o = screens::LoadingScreenController::Evaluate(c.f);
    // Compared with a tolerance, since the bar comes from float products such as 0.6 * 90 that
    // need not be exact.
    EXPECT_NEAR(o.barValue, c.bar, 1e-3) << c.name;
    EXPECT_EQ(o.allowActivation, c.release) << c.name;
  }
}

// Screens that only say which one is on.
struct Screens {
  // Declared before the two references, so it is built first and destroyed last; the controllers
  // they refer to live in this engine.
  testing_support::TestEngine t;
  // Set by the scene builder and not by the constructor, so it is empty until "LoadingScene" is
  // first loaded. A later load builds a new controller and points this at it.
  eng::Ref<screens::LoadingScreenController> loading;
  eng::Ref<screens::FirstScreenController> first;

  explicit Screens(eng::EngineOptions o = {}) : t(std::move(o)) {
    // The first screen asks about consent through the hooks the game's assembly installs.
    screens::ScreenController::SetConsentHooks(std::make_unique<consent::ConsentScreenHooks>());
    // Both targets hold nothing but a marker, so arriving there starts no further scene change and
    // the final scene name stays put.
    for (const char* name : {"TitleScene", "WorldSelectScene"})
      t->RegisterScene(name, [](eng::Engine& e) { e.CreateObject("Marker"); });
    // The builder keeps this pointer and writes through it at load time, so a Screens object must
    // stay where it was constructed.
    t->RegisterScene("LoadingScene", [this](eng::Engine& e) {
      auto* o = e.CreateObject("ScreenController");
      loading = o->AddComponent<screens::LoadingScreenController>();
      auto* bar = e.CreateObject("ProgressBar")->AddComponent<eng::Slider>();
      loading->progressBar = bar;
    });
    t->RegisterScene("Splash", [this](eng::Engine& e) {
      first = e.CreateObject("ScreenController")->AddComponent<screens::FirstScreenController>();
      eng::GameObject* notice = e.CreateObject("DataNotice");
      first->dataNotice = notice->AddComponent<eng::TextMesh>();
      // Starts hidden, so a test that finds the notice active knows that the controller switched
      // it on.
      notice->SetActive(false);
    });
  }
  std::string Scene() { return t->activeSceneName(); }
};

// Steps one frame at a time to pin the start of the load: nothing after 8 steps, a load that is
// held back after the 9th. The held load matters because otherwise the next screen could come in
// before the rules release it.
TEST(LoadingScreen, LoadsTheNextScreenOnItsNinthFrameAndReleasesItWhenReady) {
  Screens s;
  s.t->LoadSceneNow("TitleScene");
  // Static, so it has to be set before the loading screen is built and is still there after that
  // screen is gone.
  screens::LoadingScreenController::nextSceneName = "WorldSelectScene";
  s.t->LoadSceneNow("LoadingScene");
  int frames = 0;
  while (s.Scene() == "LoadingScene" && frames < 100) {
    s.t.Step();
    ++frames;
    if (frames == 8) {
      EXPECT_FALSE(s.loading->async) << "the load starts on the 9th frame";
    }
    if (frames == 9) {
      // An assertion that ends the test, because the next line reads through async.
      ASSERT_TRUE(s.loading->async);
      EXPECT_FALSE(s.loading->async->allowSceneActivation);
    }
  }
  EXPECT_EQ(s.Scene(), "WorldSelectScene");
  EXPECT_LE(frames, 14);
  EXPECT_FALSE(screens::LoadingScreenController::isFirstTime);
  EXPECT_EQ(screens::LoadingScreenController::nextSceneName, "WorldSelectScene") << "never cleared";
}

// A name that is empty or not registered must not strand the player on the loading screen. The
// interstitial request is set as well, to show that it is used up on this path too and cannot
// carry over to a later loading screen.
TEST(LoadingScreen, EmptyOrUnknownNextScreenGoesToItsFirstScreen) {
  for (const char* next : {"", "NoSuchScreen"}) {
    Screens s;
    screens::LoadingScreenController::nextSceneName = next;
    screens::LoadingScreenController::shouldShowInterstitial = true;
    s.t->LoadSceneNow("LoadingScene");
    s.t.Step(1.0 / 60, 30);
    EXPECT_EQ(s.Scene(), "TitleScene") << next;
    EXPECT_FALSE(screens::LoadingScreenController::shouldShowInterstitial) << "the request is consumed";
  }
}

// Two conditions have to hold before the title appears: 20 frames counted and the minimum time
// passed. The load starts on the 20th frame, yet the scene may change only after kMinimumSeconds.
TEST(FirstScreen, TakesOverAfterTwentyFramesAndNoSoonerThanOneSecond) {
  Screens s;
  // With a choice already stored the consent dialog does not ask, so the frame count starts at
  // once.
  eng::PlayerPrefs::SetString("GDPR_npa", "pa");
  s.t->LoadSceneNow("Splash");
  double loadedAt = -1;
  for (int i = 0; i < 200 && loadedAt < 0; ++i) {
    s.t.Step();
    // The index counts from 0, so 19 is the 20th step.
    if (i == 19) {
      EXPECT_TRUE(s.first && s.first->async) << "the title load starts on the 20th frame";
    }
    if (s.Scene() == "TitleScene") loadedAt = s.t->time().time;
  }
  EXPECT_GE(loadedAt, screens::FirstScreenController::kMinimumSeconds);
  EXPECT_LT(loadedAt, screens::FirstScreenController::kMinimumSeconds + 0.1);
}

// Stored data found damaged is told once, on the first screen, which then stays
// long enough to read it; the screen's next visit in the run says nothing more.
TEST(FirstScreen, TellsOfDamagedDataOnceAndStaysLongEnoughToReadIt) {
  auto storage = std::make_shared<eng::MemoryPrefStorage>();
  // The world1wins entry is marked "i" but holds a string, which makes it the damaged one.
  // GDPR_npa is intact and has to survive, otherwise the consent dialog would hold the screen and
  // spoil the timing.
  storage->bytes = R"({"version":1,"values":{"GDPR_npa":{"t":"s","v":"pa"},"world1wins":{"t":"i","v":"3"}}})";
  eng::EngineOptions o;
  o.prefsStorage = storage;
  Screens s(o);
  // Both visits share one engine and so one run. The second visit gets a new controller, so the
  // fact that the notice was told cannot be kept in the controller object.
  for (int visit = 0; visit < 2; ++visit) {
    s.t->LoadSceneNow("Splash");
    s.t.Step();
    const bool told = visit == 0;
    EXPECT_EQ(s.first->dataNotice->gameObject()->activeSelf(), told) << visit;
    if (told) {
      EXPECT_EQ(s.first->dataNotice->text,
                "Some of your saved data was damaged and has been set aside.\nEverything else is kept.");
    }
    // Taken after the visit's first frame, so the measured time is slightly shorter than the real
    // stay. The 0.05 taken off the lower limit allows for that.
    const double start = s.t->time().time;
    double loadedAt = -1;
    for (int i = 0; i < 1000 && loadedAt < 0; ++i) {
      s.t.Step();
      if (s.Scene() == "TitleScene") loadedAt = s.t->time().time - start;
    }
    const float least = told ? screens::FirstScreenController::kNoticeSeconds : screens::FirstScreenController::kMinimumSeconds;
    EXPECT_GE(loadedAt, least - 0.05) << visit;
    EXPECT_LT(loadedAt, least + 0.1) << visit;
  }
}

// Five seconds is well past the minimum, so only the missing answer can be holding the screen.
// After the answer the full 20 frames still have to run: 19 steps start no load, and the next few
// start and finish it.
TEST(FirstScreen, WaitsForTheConsentChoiceBeforeCounting) {
  Screens s;
  content::screens::RegisterGDPRDialogTemplate(*s.t);
  s.t->LoadSceneNow("Splash");
  s.t.Run(5);
  EXPECT_TRUE(s.first->awaitingGDPRChoice) << "no choice stored: the dialog asks";
  EXPECT_TRUE(consent::GDPRDialogController::isVisible);
  EXPECT_EQ(s.Scene(), "Splash");
  EXPECT_EQ(s.first->counter, 20) << "the count stands still while the dialog waits";
  // Refusing takes two calls, first the no and then the agreement on the second page. The dialog
  // instance must exist by now, which the five seconds above give it time for.
  consent::GDPRDialogController::instance->OnGDPRNo();
  consent::GDPRDialogController::instance->OnGDPR2Agree();
  s.t.Step(1.0 / 60, 19);
  EXPECT_FALSE(s.first->async);
  s.t.Step(1.0 / 60, 5);
  EXPECT_EQ(s.Scene(), "TitleScene") << "the second has long passed, so it takes over once loaded";
}

// Follows the dialog frame by frame. The wait flag must already be set on the first frame, before
// the dialog exists; without it the counter would drop below 20 while the dialog is still due.
TEST(FirstScreen, ItsFirstFrameIsNotKeptWaitingForTheConsentDialog) {
  Screens s;
  content::screens::RegisterGDPRDialogTemplate(*s.t);
  s.t->LoadSceneNow("Splash");
  s.t.Step();
  EXPECT_FALSE(consent::GDPRDialogController::instance) << "the first frame goes out without the dialog";
  EXPECT_TRUE(s.first->awaitingGDPRChoice) << "but the screen already waits for the answer";
  EXPECT_EQ(s.first->counter, 20);
  s.t.Step();
  ASSERT_TRUE(consent::GDPRDialogController::instance) << "the dialog is built on the next frame";
  EXPECT_FALSE(s.first->consentDialogDue);
  // The dialog exists from the second frame, but it is checked for being visible only after
  // another second.
  s.t.Run(1);
  EXPECT_TRUE(consent::GDPRDialogController::isVisible);
  EXPECT_TRUE(s.first->awaitingGDPRChoice);
  EXPECT_EQ(s.Scene(), "Splash");
}

// The reply turns the check off, so the screen has to drop its wait without an answer. Two seconds
// cover the request, the 20 frames and the minimum time.
TEST(FirstScreen, GoesOnWhenTheServerSwitchesTheDialogOff) {
  Screens s;
  auto web = std::make_shared<eng::MemoryWebClient>();
  web->responder = [](const eng::WebRequestOptions&) {
    return eng::OkResponse("<c><enableCheck>no</enableCheck><titleText>T</titleText></c>");
  };
  // Set before the scene is loaded, so the reply is in place when the first screen asks about the
  // dialog.
  s.t->online().web = web;
  s.t->online().serverUrl = "https://maker.test";
  content::screens::RegisterGDPRDialogTemplate(*s.t);
  s.t->LoadSceneNow("Splash");
  s.t.Run(2);
  s.t->online() = {};
  EXPECT_EQ(s.Scene(), "TitleScene") << "a dialog that never shows is not waited for";
  EXPECT_FALSE(eng::PlayerPrefs::HasKey("GDPR_npa")) << "and no choice is made for the player";
}

}  // namespace

// An ad network that always has an interstitial, and counts what it is asked.
struct CountingAds : screens::ScreenAdHooks {
  // Pointers to counters in the test, because SetAdHooks takes ownership of this object and the
  // test keeps no handle to read it through.
  int* setups;
  int* shown;
  bool shows;  // false: the ad was there when the screen started, but cannot be shown
  CountingAds(int* s, int* n, bool canShow = true) : setups(s), shown(n), shows(canShow) {}
  void SetupAds(screens::ScreenController&) override { ++*setups; }
  bool CanShowInterstitial(screens::ScreenController&, bool) override { return true; }
  bool ShowInterstitial(screens::ScreenController&, bool) override {
    ++*shown;
    return shows;
  }
  void HideBannerAd(screens::ScreenController&) override {}
};

// The second visit builds a new controller, so the mark that ads were already requested has to
// outlive the first one. A count of 2 would mean a new ad load on each loading screen.
TEST(LoadingScreenAds, OnlyTheFirstLoadingScreenOfTheRunRequestsAnAdLoad) {
  Screens s;
  int setups = 0, shown = 0;
  screens::ScreenController::SetAdHooks(std::make_unique<CountingAds>(&setups, &shown));
  for (int visit = 0; visit < 2; ++visit) {
    screens::LoadingScreenController::nextSceneName = "TitleScene";
    s.t->LoadSceneNow("LoadingScene");
    s.t.Step(1.0 / 60, 30);
    EXPECT_EQ(s.Scene(), "TitleScene");
  }
  EXPECT_EQ(setups, 1);
  EXPECT_EQ(shown, 0) << "nothing asked for an interstitial";
}

TEST(LoadingScreenAds, AnInterstitialAfterTwoSecondsHoldsTheNextScreenUntilFocusReturns) {
  Screens s;
  int setups = 0, shown = 0;
  screens::ScreenController::SetAdHooks(std::make_unique<CountingAds>(&setups, &shown));
  screens::LoadingScreenController::GoThrough("WorldSelectScene", true);
  // Two frames let the requested change to the loading screen take place before its controller is
  // read.
  s.t.Step(1.0 / 60, 2);
  ASSERT_EQ(s.Scene(), "LoadingScene");
  EXPECT_TRUE(s.loading->shouldShowInterstitialInThisInstance);
  // The two frames above are about 0.03 s, so this stops near 1.93 s, just short of the two-second
  // point. The 0.2 s run below crosses it at about 2.13 s.
  s.t.Run(1.9);
  EXPECT_EQ(shown, 0);
  EXPECT_LT(s.loading->progressBar->value(), 60) << "0.6 of the load while the ad waits";
  s.t.Run(0.2);
  EXPECT_EQ(shown, 1);
  // The ad covers the game, which runs no frame for the five seconds it shows.
  s.t->ApplicationFocus(false);
  // Moves the clock without stepping a frame, so on return the ad already counts as shown more
  // than a second ago.
  s.t.clock->Advance(5);
  EXPECT_EQ(s.Scene(), "LoadingScene");
  s.t->ApplicationFocus(true);
  int frames = 0;
  while (s.Scene() == "LoadingScene" && frames < 60) {
    s.t.Step();
    ++frames;
  }
  EXPECT_EQ(s.Scene(), "WorldSelectScene");
  EXPECT_LE(frames, 12) << "at the latest once the bar has spent 10 frames full";
}

// The hooks say an interstitial can be shown, then fail when asked to show it. The screen has to
// fall back to the rules for no ad; with its bar never filled, the ad rules would hold it until 60
// seconds.
TEST(LoadingScreenAds, AnInterstitialThatCannotShowLetsTheNextScreenInAtOnce) {
  Screens s;
  int setups = 0, shown = 0;
  screens::ScreenController::SetAdHooks(std::make_unique<CountingAds>(&setups, &shown, false));
  screens::LoadingScreenController::GoThrough("WorldSelectScene", true);
  s.t.Step(1.0 / 60, 2);
  ASSERT_TRUE(s.loading->shouldShowInterstitialInThisInstance);
  // Together with the two frames above this is about 1.98 s, so the show attempt falls within the
  // first frames of the loop below.
  s.t.Run(1.95);
  ASSERT_EQ(s.Scene(), "LoadingScene");
  EXPECT_EQ(shown, 0);
  EXPECT_LT(s.loading->progressBar->value(), 60) << "the bar is held while the ad is planned";
  int frames = 0;
  while (s.Scene() == "LoadingScene" && frames < 600) {
    s.t.Step();
    ++frames;
  }
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(s.Scene(), "WorldSelectScene") << "not held for the minute a full bar would take";
  EXPECT_LE(frames, 6) << "the load was ready long before the wait ended";
}
