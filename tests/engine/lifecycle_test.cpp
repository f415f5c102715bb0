#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/services/device.h"
#include "support/test_engine.h"

using eng::Component;
using eng::Engine;
using eng::GameObject;

namespace {

std::vector<std::string>* gLog = nullptr;

struct Recorder : Component {
  std::string id;
  explicit Recorder(std::string i) : id(std::move(i)) {}
  void Add(const char* step) {
    if (gLog) gLog->push_back(id + ":" + step);
  }
  void Awake() override { Add("Awake"); }
  void OnEnable() override { Add("OnEnable"); }
  void OnDisable() override { Add("OnDisable"); }
  void Start() override { Add("Start"); }
  void Update() override { Add("Update"); }
  void OnDestroy() override { Add("OnDestroy"); }
};

struct LifecycleTest : ::testing::Test {
  std::vector<std::string> log;
  testing_support::TestEngine e;
  void SetUp() override { gLog = &log; }
  void TearDown() override { gLog = nullptr; }
  size_t IndexOf(const std::string& s) {
    auto it = std::find(log.begin(), log.end(), s);
    return it == log.end() ? SIZE_MAX : size_t(it - log.begin());
  }
};

TEST_F(LifecycleTest, SceneWakesEverythingBeforeAnyStartAndStartsBeforeUpdate) {
  e->RegisterScene("S", [](Engine& en) {
    GameObject* a = en.CreateObject("a");
    a->AddComponent<Recorder>("a");
    GameObject* b = en.CreateObject("b", a);
    b->AddComponent<Recorder>("b");
    GameObject* hidden = en.CreateObject("hidden");
    hidden->SetActive(false);
    hidden->AddComponent<Recorder>("h");
  });
  ASSERT_TRUE(e->LoadSceneNow("S"));
  // Creation steps in creation order, then the enables; nothing of the inactive one.
  EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "b:Awake", "a:OnEnable", "b:OnEnable"}));
  e.Step();
  EXPECT_LT(IndexOf("a:Start"), IndexOf("a:Update"));
  EXPECT_LT(IndexOf("b:Start"), IndexOf("a:Update"));
  EXPECT_EQ(IndexOf("h:Awake"), SIZE_MAX);

  // Late activation: creation step on first activation, start on the next frame.
  log.clear();
  GameObject* hidden = e->FindIncludingInactive("hidden");
  ASSERT_NE(hidden, nullptr);
  EXPECT_EQ(e->Find("hidden"), nullptr);  // inactive objects are not found
  hidden->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"h:Awake", "h:OnEnable"}));
  e.Step();
  EXPECT_LT(IndexOf("h:Start"), IndexOf("h:Update"));
  EXPECT_EQ(std::count(log.begin(), log.end(), "h:Start"), 1);
  e.Step();
  EXPECT_EQ(std::count(log.begin(), log.end(), "h:Start"), 1);
}

// The engine skips the frame steps a class leaves as they are; every class that
// has one, its own, from a parent class or out of public view, still gets it, in
// creation order with the others.
struct Stepper : Component {
  std::string id;
  explicit Stepper(std::string i) : id(std::move(i)) {}
  void Update() override { gLog->push_back(id + ":Update"); }
};
struct InheritsItsUpdate : Stepper {
  using Stepper::Stepper;
};
struct Idle : Component {};
struct OtherSteps : Stepper {
  using Stepper::Stepper;

 protected:
  void FixedUpdate() override { gLog->push_back(id + ":FixedUpdate"); }
  void LateUpdate() override { gLog->push_back(id + ":LateUpdate"); }
  void OnGUI() override { gLog->push_back(id + ":OnGUI"); }
};

TEST_F(LifecycleTest, FrameStepsReachEveryClassThatHasThemInCreationOrder) {
  GameObject* o = e->CreateObject("o");
  o->AddComponent<Idle>();
  o->AddComponent<Stepper>("a");
  o->AddComponent<InheritsItsUpdate>("b");
  o->AddComponent<OtherSteps>("c");
  e->CreateObject("p")->AddComponent<InheritsItsUpdate>("d");
  e.Step(0.05);
  std::vector<std::string> updates;
  for (const std::string& s : log)
    if (s.ends_with(":Update")) updates.push_back(s);
  EXPECT_EQ(updates, (std::vector<std::string>{"a:Update", "b:Update", "c:Update", "d:Update"}));
  for (const char* step : {"c:FixedUpdate", "c:LateUpdate", "c:OnGUI"}) EXPECT_NE(IndexOf(step), SIZE_MAX) << step;
  EXPECT_LT(IndexOf("c:FixedUpdate"), IndexOf("a:Update"));
  EXPECT_LT(IndexOf("d:Update"), IndexOf("c:LateUpdate"));
}

TEST_F(LifecycleTest, DestroyIsDeferredAndHandlesReadNullAfterwards) {
  e->RegisterScene("S", [](Engine& en) {
    GameObject* a = en.CreateObject("card");
    a->AddComponent<Recorder>("a");
    en.CreateObject("child", a)->AddComponent<Recorder>("c");
  });
  e->LoadSceneNow("S");
  e.Step();
  GameObject* card = e->Find("card");
  eng::Ref<GameObject> ref(card);
  eng::Ref<Recorder> childRec(e->Find("card/child")->GetComponent<Recorder>());
  ASSERT_TRUE(ref);
  e->Destroy(card);
  EXPECT_TRUE(ref);                    // still there until the frame ends
  EXPECT_EQ(e->Find("card"), nullptr);  // but no longer found
  log.clear();
  e.Step();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(childRec);
  EXPECT_EQ(IndexOf("a:Update"), SIZE_MAX);
  EXPECT_NE(IndexOf("c:OnDestroy"), SIZE_MAX);

  // A fresh object may reuse the slot; the old handle must stay null.
  GameObject* fresh = e->CreateObject("fresh");
  EXPECT_FALSE(ref);
  EXPECT_TRUE(eng::Ref<GameObject>(fresh));
}

// Destroying a component and its object in the same frame, in either order, and an
// object destroyed from a destroy step: every component leaves through its steps once.
TEST_F(LifecycleTest, DestroyStepsRunOncePerComponentWhateverIsDestroyedTogether) {
  struct Case {
    const char* what;
    bool componentFirst;
  };
  for (Case k : {Case{"component then object", true}, Case{"object then component", false}}) {
    SCOPED_TRACE(k.what);
    log.clear();
    GameObject* o = e->CreateObject("o");
    Recorder* r = o->AddComponent<Recorder>("r");
    o->AddComponent<Recorder>("s");
    e.Step();
    if (k.componentFirst) e->Destroy(r);
    e->Destroy(o);
    if (!k.componentFirst) e->Destroy(r);
    e.Step();
    for (const char* step : {"r:OnDisable", "r:OnDestroy", "s:OnDisable", "s:OnDestroy"})
      EXPECT_EQ(std::count(log.begin(), log.end(), step), 1) << step;
    EXPECT_LT(IndexOf("r:OnDisable"), IndexOf("r:OnDestroy"));
  }

  // A destroy step that destroys its own object again, and another object.
  struct Chain : Component {
    eng::Ref<GameObject> other;
    void OnDestroy() override {
      if (gLog) gLog->push_back("chain:OnDestroy");
      Engine::Current()->Destroy(gameObject());
      Engine::Current()->Destroy(other.get());
    }
  };
  log.clear();
  GameObject* a = e->CreateObject("a");
  GameObject* b = e->CreateObject("b");
  b->AddComponent<Recorder>("b");
  a->AddComponent<Chain>()->other = b;
  e.Step();
  log.clear();
  e->Destroy(a);
  e.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"b:Update", "chain:OnDestroy", "b:OnDisable", "b:OnDestroy"}));
  EXPECT_EQ(e->FindIncludingInactive("b"), nullptr);
}

TEST_F(LifecycleTest, SurvivingObjectsAreKeptAcrossLoadsAndTheLoadHookRuns) {
  e->RegisterScene("One", [](Engine& en) {
    GameObject* keep = en.CreateObject("Keeper");
    keep->AddComponent<Recorder>("k");
    en.DontDestroyOnLoad(keep);
    en.CreateObject("Local")->AddComponent<Recorder>("l");
  });
  e->RegisterScene("Two", [](Engine& en) { en.CreateObject("Other"); });
  std::vector<std::string> loaded;
  e->sceneLoaded.Subscribe([&](const std::string& n) { loaded.push_back(n); });
  e->LoadSceneNow("One");
  e.Step();
  ASSERT_TRUE(e->LoadScene("Two"));
  EXPECT_EQ(e->activeSceneName(), "One");  // switches at the end of the frame
  e.Step();
  EXPECT_EQ(e->activeSceneName(), "Two");
  EXPECT_NE(e->Find("Keeper"), nullptr);
  EXPECT_EQ(e->Find("Local"), nullptr);
  EXPECT_NE(e->Find("Other"), nullptr);
  EXPECT_EQ(IndexOf("k:OnDestroy"), SIZE_MAX);
  EXPECT_NE(IndexOf("l:OnDestroy"), SIZE_MAX);
  EXPECT_EQ(loaded, (std::vector<std::string>{"One", "Two"}));
  EXPECT_FALSE(e->LoadScene("NoSuchScreen"));
  EXPECT_FLOAT_EQ(eng::Time::timeSinceLevelLoad(), 0.0f);
}

TEST_F(LifecycleTest, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
  e->RegisterScene("A", [](Engine& en) { en.CreateObject("a"); });
  e->RegisterScene("B", [](Engine& en) { en.CreateObject("b"); });
  e->LoadSceneNow("A");
  auto op = e->LoadSceneAsync("B");
  ASSERT_TRUE(op);
  op->allowSceneActivation = false;
  e.Step(1.0 / 60, 20);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(e->activeSceneName(), "A");
  op->allowSceneActivation = true;
  e.Step();
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(e->activeSceneName(), "B");
  EXPECT_NE(e->Find("b"), nullptr);
}

TEST_F(LifecycleTest, FindsByPathAndTypeAndRoutesMessages) {
  GameObject* root = e->CreateObject("GDPR");
  GameObject* page = e->CreateObject("GDPRDialog1", root);
  GameObject* label = e->CreateObject("Text", page);
  auto* rec = label->AddComponent<Recorder>("t");
  int got = 0;
  rec->HandleMessage("OnGDPRChanged", [&](const eng::Value& v) { got += eng::AsInt(v); });
  EXPECT_EQ(root->FindChild("GDPRDialog1/Text"), label);
  EXPECT_EQ(e->Find("GDPR/GDPRDialog1/Text"), label);
  EXPECT_EQ(e->FindObjectOfType<Recorder>(), rec);
  root->BroadcastMessage("OnGDPRChanged", 2);
  root->SendMessage("OnGDPRChanged", 5);  // root has no handler: ignored
  e->SendMessageToAll("OnGDPRChanged", 1);
  e->SendMessageToAll("NoOneHandlesThis");
  EXPECT_EQ(got, 3);
  // Renaming keeps the name index current.
  label->SetName("Renamed");
  EXPECT_EQ(e->Find("Renamed"), label);
  EXPECT_EQ(e->Find("Text"), nullptr);
}

}  // namespace

namespace {

// Nothing of one engine's run leaks into the next: the random source starts from
// the new engine's seed, the device record and the resources are the new engine's.
TEST(EngineState, ANewEngineStartsFromItsOwnSeedDeviceAndResources) {
  int first = 0;
  {
    testing_support::TestEngine e;
    first = eng::Random::RangeInclusive(0, 1 << 30);
    for (int i = 0; i < 10; ++i) eng::Random::Value();
    eng::Device().model = "AFTB";
    e->resources().Add<int>("n", std::make_shared<int>(1));
  }
  testing_support::TestEngine e;
  EXPECT_EQ(eng::Random::RangeInclusive(0, 1 << 30), first);
  EXPECT_EQ(eng::Device().model, "Desktop");
  EXPECT_FALSE(e->resources().Has<int>("n"));
}

}  // namespace
