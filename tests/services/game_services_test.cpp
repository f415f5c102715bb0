/*
 * Checks the manager that stands between the game's buttons and a game service, using a scripted
 * proxy that counts requests and gives a preset answer. A test loads a start scene holding the
 * manager and perhaps the proxy, presses buttons or lets time pass, then compares the proxy's
 * counters with the stored preferences. Those preferences carry the sign-in state from one run to
 * the next and decide whether the manager signs in by itself.
 */
#include "services/game_services_manager.h"
#include "services/scripted_game_services_proxy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/prefs/prefs.h"
#include "support/test_engine.h"

namespace {

using ScriptedProxy = services::ScriptedGameServicesProxy;

struct GameServicesTest : ::testing::Test {
  testing_support::TestEngine engine;
  // Null until Make has loaded the scene, and null afterwards when the test asked for no proxy.
  ScriptedProxy* proxy = nullptr;

  // The first screen carries the manager and the proxy (or none) on one object, set
  // while the screen is built, as authored content does; the screen runs one frame.
  static services::GameServicesManager* Load(testing_support::TestEngine& e, bool withProxy,
                                             ScriptedProxy::Answer answer, ScriptedProxy** proxyOut) {
    // The answer is captured by value because the builder stays registered after Load returns. The
    // out pointer is written while the scene is being built, so its target must still exist at
    // that time.
    e->RegisterScene("Start", [withProxy, answer, proxyOut](eng::Engine& en) {
      eng::GameObject* o = en.CreateObject("GameServicesManager");
      ScriptedProxy* p = withProxy ? o->AddComponent<ScriptedProxy>() : nullptr;
      if (p) p->answer = answer;
      // Linked during the build, before the first frame, so the manager already has its proxy when
      // it starts.
      o->AddComponent<services::GameServicesManager>()->gameServiceProxy = p;
      *proxyOut = p;
    });
    EXPECT_TRUE(e->LoadSceneNow("Start"));
    e.Step();
    return services::GameServicesManager::GetInstance();
  }
  services::GameServicesManager* Make(bool withProxy, ScriptedProxy::Answer answer = ScriptedProxy::Answer::Succeed) {
    return Load(engine, withProxy, answer, &proxy);
  }
  // Reads an absent key as -1, which keeps "never stored" apart from a stored 0.
  static int Pref(const char* key) { return eng::PlayerPrefs::GetInt(key, -1); }
};

// The manager tries by itself on a first start, or when the last run ended signed in; a failed
// earlier prompt stops further tries. Without a proxy the prompt still counts as made.
TEST_F(GameServicesTest, AutomaticSignInAcrossStarts) {
  struct Case {
    const char* what;
    int hasPrompted, wasSignedIn;  // stored before the start (-1: absent)
    bool withProxy;
    int expectedSignIns, expectedPrompted;
  };
  const Case cases[] = {
      {"first start with a proxy", -1, -1, true, 1, 1},
      {"after a failed first sign-in", 1, 0, true, 0, 1},
      {"after a run that ended signed in", 1, 1, true, 1, 1},
      {"first start without a proxy", -1, -1, false, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case stands for a new start of the game, so it gets its own engine and stores its
    // preferences before the scene loads.
    testing_support::TestEngine fresh;
    if (c.hasPrompted >= 0) eng::PlayerPrefs::SetInt("hasPromptedToSignIn", c.hasPrompted);
    if (c.wasSignedIn >= 0) eng::PlayerPrefs::SetInt("wasSignedIn", c.wasSignedIn);
    ScriptedProxy* p = nullptr;
    // The sign-in is made to fail so that the manager stays signed out. A repeated attempt would
    // then show up as a second count in the last check.
    Load(fresh, c.withProxy, ScriptedProxy::Answer::Fail, &p);
    // With the frame run by Load this stays below 2 seconds, and the next 0.2 s goes past it.
    fresh.Run(1.85);
    EXPECT_EQ(p ? p->signIns : 0, 0) << "nothing before 2 seconds";
    fresh.Run(0.2);
    EXPECT_EQ(p ? p->signIns : 0, c.expectedSignIns);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("hasPromptedToSignIn", -1), c.expectedPrompted);
    fresh.Run(3.0);
    EXPECT_EQ(p ? p->signIns : 0, c.expectedSignIns) << "attempted once only";
  }
}

TEST_F(GameServicesTest, SignInSignOutAndSubmissions) {
  services::GameServicesManager* m = Make(true);
  int succeeded = 0;
  m->OnSignInSucceededEvent.Subscribe([&] { ++succeeded; });

  // Sent while signed out, these are lost and not queued: after the sign-in only the later
  // submission is counted, so the size is 1 and not 2.
  m->SubmitScore(500);
  m->UnlockAchievement("first_win");
  EXPECT_TRUE(proxy->submittedScores.empty()) << "signed out: dropped";
  EXPECT_TRUE(proxy->unlockedAchievements.empty());

  // The proxy answers within the call, so the signed-in state can be checked straight away. The
  // leaderboard does not open after this sign-in; it takes a second press.
  m->OnLeaderboardButtonClicked();  // signed out: asks for sign-in instead
  EXPECT_EQ(proxy->leaderboardsShown, 0);
  EXPECT_EQ(proxy->signIns, 1);
  EXPECT_TRUE(m->IsSignedIn());
  EXPECT_EQ(succeeded, 1);
  EXPECT_EQ(Pref("wasSignedIn"), 1);

  m->OnLeaderboardButtonClicked();
  m->OnAchievementButtonClicked();
  EXPECT_EQ(proxy->leaderboardsShown, 1);
  EXPECT_EQ(proxy->achievementsShown, 1);
  m->SubmitScore(500);
  m->UnlockAchievement("first_win");
  ASSERT_EQ(proxy->submittedScores.size(), 1u);
  EXPECT_FLOAT_EQ(proxy->submittedScores[0].first, 500.0f);
  EXPECT_EQ(proxy->submittedScores[0].second, 0);
  EXPECT_EQ(proxy->unlockedAchievements, std::vector<std::string>{"first_win"});

  m->OnLogoutButtonClicked();
  EXPECT_EQ(proxy->signOuts, 1);
  EXPECT_FALSE(m->IsSignedIn());
  EXPECT_EQ(Pref("wasSignedIn"), 0);
  EXPECT_EQ(Pref("hasSignedInToGameService"), 0);

  // Signed out, the button still stores its key but asks nothing of the service.
  eng::PlayerPrefs::SetInt("hasSignedInToGameService", 7);
  m->OnLogoutButtonClicked();
  EXPECT_EQ(proxy->signOuts, 1);
  EXPECT_EQ(Pref("hasSignedInToGameService"), 0);
}

// The button is hidden although the sign-in failed. The failure leaves wasSignedIn absent, since
// it is not written as 0 on this path.
TEST_F(GameServicesTest, FailedSignInRaisesItsEventAndTheLoginButtonHides) {
  services::GameServicesManager* m = Make(true, ScriptedProxy::Answer::Fail);
  eng::GameObject* login = engine->CreateObject("LoginGameServiceButton");
  services::GameServicesManager::loginGameServiceButton = login;
  int failed = 0;
  m->OnSignInFailedEvent.Subscribe([&] { ++failed; });
  m->OnLoginButtonClicked();
  EXPECT_EQ(failed, 1);
  EXPECT_TRUE(m->loginGameServiceButtonWasClicked);
  EXPECT_FALSE(login->activeSelf());
  EXPECT_FALSE(m->IsSignedIn());
  EXPECT_EQ(Pref("wasSignedIn"), -1);
}

// Every service call here would go through a null proxy, so the manager has to check for one
// before each of them.
TEST_F(GameServicesTest, WithoutAProxyTheButtonsDoNothing) {
  services::GameServicesManager* m = Make(false);
  EXPECT_FALSE(m->IsAvailable());
  m->OnLoginButtonClicked();
  m->OnLeaderboardButtonClicked();
  m->OnAchievementButtonClicked();
  m->SubmitScore(10);
  EXPECT_FALSE(m->IsSignedIn());
}

// The menu brings its own manager, as a scene does that can also be opened first. The older one
// has to win, because it holds the link to the proxy and the menu's copy has none.
TEST_F(GameServicesTest, ButtonsHiddenAfterEveryLoadAndOneInstanceSurvives) {
  services::GameServicesManager* first = Make(true);
  engine->RegisterScene("Menu", [](eng::Engine& e) {
    e.CreateObject("LoginGameServiceButton");
    e.CreateObject("LeaderboardButton");
    e.CreateObject("AchievementButton");
    e.CreateObject("GameServicesManager")->AddComponent<services::GameServicesManager>();
  });
  ASSERT_TRUE(engine->LoadSceneNow("Menu"));
  engine.Step();
  for (const char* name : {"LoginGameServiceButton", "LeaderboardButton", "AchievementButton"}) {
    // Looks among inactive objects too, since the buttons are expected to be switched off by now.
    eng::GameObject* b = engine->FindIncludingInactive(name);
    ASSERT_NE(b, nullptr) << name;
    EXPECT_FALSE(b->activeSelf()) << name;
  }
  EXPECT_EQ(services::GameServicesManager::GetInstance(), first);
  EXPECT_EQ(engine->FindObjectsOfType<services::GameServicesManager>(true).size(), 1u);
}

}  // namespace
