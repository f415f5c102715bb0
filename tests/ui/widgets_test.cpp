// The animated widgets: the counter and its listeners, popups appearing in turn,
// the star's pop, and a cross-fade that is restarted while it runs.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/renderers.h"
#include "engine/render/text_mesh.h"
#include "support/test_engine.h"
#include "ui/counting_text.h"
#include "ui/cross_fade.h"
#include "ui/end_star_script.h"
#include "ui/score_popup_item.h"

namespace {

using testing_support::TestEngine;

// Records what the counters it listens to report.
struct Listener : eng::Component {
  std::vector<eng::GameObject*> senders;
  // Subscribes when the component wakes, so a listener must exist before the count it is to hear
  // about completes.
  void Awake() override {
    HandleMessage(ui::CountingText::kCompletedMessage, [this](const eng::Value& v) {
      // The message should carry the counter's object. Any other kind of value is stored as null,
      // so the number of reports stays right while the check of the sender fails.
      auto* const* o = std::get_if<eng::GameObject*>(&v);
      senders.push_back(o ? *o : nullptr);
    });
  }
};

struct WidgetsTest : ::testing::Test {
  TestEngine e;
  void SetUp() override {
    // An empty scene, so that a test holds only the objects it creates itself.
    e->RegisterScene("W", [](eng::Engine&) {});
    ASSERT_TRUE(e->LoadSceneNow("W"));
  }
};

TEST_F(WidgetsTest, CounterShowsWholeNumbersAndTellsItsListenersInOrderEvenFromZeroToZero) {
  eng::GameObject* o = e->CreateObject("Counter");
  auto* text = o->AddComponent<eng::TextMesh>();
  auto* counter = o->AddComponent<ui::CountingText>();
  auto* a = e->CreateObject("A")->AddComponent<Listener>();
  auto* b = e->CreateObject("B")->AddComponent<Listener>();
  e.Step();
  EXPECT_EQ(text->text, "0");

  counter->AddListener(a->gameObject());
  counter->AddListener(b->gameObject());
  // Start and end are equal, so the value never changes; completion has to come from the time
  // running out, not from a change in the number.
  counter->StartCounting(0, 0, 0.01f, "");
  // Two frames of 0.02 s go well past the 0.01 s duration, and each listener must still hear only
  // once.
  e.Step(0.02, 2);
  ASSERT_EQ(a->senders.size(), 1u);
  EXPECT_EQ(a->senders[0], o);
  EXPECT_EQ(b->senders.size(), 1u);

  counter->StartCounting(100, 600, 1.0f, " pts");
  // 0.3 s into a count of 1 s, so the value must lie strictly between the ends. The exact number
  // is left open.
  e.Step(0.1, 3);
  EXPECT_GT(counter->currentValue, 100);
  EXPECT_LT(counter->currentValue, 600);
  EXPECT_EQ(text->text, std::to_string(counter->currentValue) + " pts");
  // Still only the report from the first count: nothing is sent on the way.
  EXPECT_EQ(a->senders.size(), 1u);
  // Brings the total to 1.3 s, past the end. The value must stop at 600 and not run on.
  e.Step(0.1, 10);
  EXPECT_EQ(text->text, "600 pts");
  EXPECT_EQ(a->senders.size(), 2u);
}

TEST_F(WidgetsTest, CounterWithoutListenersCompletesQuietly) {
  eng::GameObject* o = e->CreateObject("Counter");
  auto* text = o->AddComponent<eng::TextMesh>();
  auto* counter = o->AddComponent<ui::CountingText>();
  e.Step();
  counter->StartCounting(0, 42, 0.1f, "");
  e.Step(0.05, 4);
  EXPECT_FALSE(counter->IsCounting());
  EXPECT_EQ(text->text, "42");
  // The list stays null until a listener is added, so completion has to cope with there being no
  // list at all.
  EXPECT_EQ(counter->listeners, nullptr);
}

TEST_F(WidgetsTest, PopupsBroughtForwardTogetherAfterAResetAppearOneAfterAnother) {
  std::vector<ui::ScorePopupItem*> popups;
  for (int i = 0; i < 3; ++i) {
    eng::GameObject* o = e->CreateObject("Popup" + std::to_string(i));
    auto* p = o->AddComponent<ui::ScorePopupItem>();
    p->myTextMesh = o->AddComponent<eng::TextMesh>();
    popups.push_back(p);
  }
  e.Step();
  // Invisible before being brought forward: x and y are 0, while z stays 1.
  EXPECT_EQ(popups[0]->transform().localScale(), (eng::Vec3{0, 0, 1}));
  // The delay is shared by all popups, so without the reset these would queue behind any brought
  // forward earlier.
  ui::ScorePopupItem::ResetDelay();
  // Called in one frame, so the order of the calls alone decides the delays: 0, 0.05 and 0.1 s.
  for (int i = 0; i < 3; ++i) popups[size_t(i)]->BringItForward(10 * (i + 1));
  EXPECT_EQ(popups[2]->myTextMesh->text, "30");
  // Frames of 0.01 s: popup k starts to grow on the frame after 0.05 k seconds.
  auto grown = [&](int k) { return popups[size_t(k)]->transform().localScale().x > 0; };
  e.Step(0.01, 2);
  EXPECT_TRUE(grown(0));
  EXPECT_FALSE(grown(1));
  // Seven frames make 0.07 s, between the second popup's 0.05 and the third's 0.1.
  e.Step(0.01, 5);
  EXPECT_TRUE(grown(1));
  EXPECT_FALSE(grown(2));
  // Twelve frames make 0.12 s, past the last delay.
  e.Step(0.01, 5);
  EXPECT_TRUE(grown(2));
  // Each goes about a second after it appeared.
  std::vector<eng::Ref<ui::ScorePopupItem>> refs(popups.begin(), popups.end());
  e.Step(0.01, 60);
  // A Ref turns false once its object is destroyed; the plain pointers in popups must not be used
  // after this.
  for (auto& r : refs) EXPECT_FALSE(r);
}

TEST_F(WidgetsTest, StarPopsFromNothingToTwoAndAHalfAndSettlesWithZKeptAtZero) {
  eng::GameObject* o = e->CreateObject("Star");
  // The scale of 2 tells a pop relative to the star's own size from one to a fixed size: the peak
  // is 2 x 2.5 = 5. The z of 1 shows that the pop really sets it to 0.
  o->transform().SetLocalScale({2, 2, 1});
  o->AddComponent<eng::MeshFilter>()->mesh = eng::Mesh::Quad(1, 1);
  auto* r = o->AddComponent<eng::MeshRenderer>();
  auto* star = o->AddComponent<ui::EndStarScript>();
  e.Step();
  star->Hide();
  EXPECT_FALSE(r->enabled());
  star->StartGlowing();
  EXPECT_TRUE(r->enabled());
  float peak = 0;
  for (int i = 0; i < 30; ++i) {
    e.Step(0.01);
    peak = std::max(peak, o->transform().localScale().x);
    EXPECT_EQ(o->transform().localScale().z, 0);
  }
  // The peak is read once every 0.01 s and may fall between two frames, hence the wide tolerance.
  EXPECT_NEAR(peak, 5, 0.3);
  e.Step(0.05, 10);
  // Settles back at the scale the star had at the start, not at 1.
  EXPECT_NEAR(o->transform().localScale().x, 2, 1e-4);
  EXPECT_NEAR(o->transform().localScale().y, 2, 1e-4);
}

TEST_F(WidgetsTest, CrossFadeRestartedMidwayReplacesTheSecondTextureAndKeepsBlending) {
  eng::GameObject* o = e->CreateObject("Picture");
  o->AddComponent<eng::MeshFilter>()->mesh = eng::Mesh::Quad(1, 1);
  auto* r = o->AddComponent<eng::MeshRenderer>();
  auto m = std::make_shared<eng::Material>();
  auto first = std::make_shared<eng::Texture>("first", 2, 2), second = std::make_shared<eng::Texture>("second", 2, 2),
       third = std::make_shared<eng::Texture>("third", 2, 2);
  m->mainTexture = first;
  r->SetMaterial(m);
  auto* fade = o->AddComponent<ui::CrossFade>();
  e.Step();

  fade->CrossFadeTo(second, {0, 0}, {1, 1});
  e.Step(0.1, 2);  // 0.2 s at 3 a second: 0.6
  EXPECT_NEAR(m->GetFloat("_Blend"), 0.6f, 1e-4);
  // Restarted at 0.6, with another offset and scale so that the final checks can tell this call's
  // values from the first one's.
  fade->CrossFadeTo(third, {0.5f, 0}, {2, 2});
  EXPECT_EQ(m->GetTexture("_Texture2"), third);
  e.Step(0.1);
  // 0.6 + 0.1 x 3 = 0.9: the blend goes on from where it was instead of starting over.
  EXPECT_NEAR(m->GetFloat("_Blend"), 0.9f, 1e-4);
  // The main texture is replaced only when the fade ends; until then the new picture is just the
  // second texture.
  EXPECT_EQ(m->mainTexture, first);
  // 0.9 + 0.3 passes 1, which completes the fade: the third texture becomes the main one with its
  // scale and offset, and the blend returns to 0 so that it shows alone.
  e.Step(0.1);
  EXPECT_FALSE(fade->trigger);
  EXPECT_EQ(m->mainTexture, third);
  EXPECT_EQ(m->mainTextureScale, (eng::Vec2{2, 2}));
  EXPECT_EQ(m->mainTextureOffset, (eng::Vec2{0.5f, 0}));
  EXPECT_EQ(m->GetFloat("_Blend"), 0);
}

}  // namespace
