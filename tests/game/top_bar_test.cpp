// The top bar on the board screen: its layout in the safe area and the score zoom.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "board_fixture.h"
#include "content/board/gameplay_gui.h"
#include "engine/render/text_mesh.h"
#include "engine/physics/box_collider.h"
#include "engine/render/renderers.h"
#include "screens/top_bar.h"

namespace {

struct TopBarTest : ::testing::Test {
  std::unique_ptr<board_test::TestEngine> e;
  screens::TopBar* bar = nullptr;
  void Open(int w, int h) {
    eng::EngineOptions o;
    o.displayWidth = w;
    o.displayHeight = h;
    e.reset();  // one engine at a time
    e = std::make_unique<board_test::TestEngine>(o);
    (*e)->RegisterScene("Bar", [](eng::Engine& en) { content::board::BuildTopBar(en); });
    ASSERT_TRUE((*e)->LoadSceneNow("Bar"));
    e->Step();
    bar = (*e)->Find("TopBar")->GetComponent<screens::TopBar>();
  }
  float LocalX(const char* child) { return bar->gameObject()->FindChild(child)->transform().localPosition().x; }
};

// The box around an object and its children: what they draw and the areas their
// colliders mark (the headless text service draws no glyphs, so a text counts by
// its stat's area).
eng::Bounds Seen(eng::GameObject* o) {
  std::vector<eng::Bounds> boxes;
  std::vector<eng::Renderer*> renderers;
  o->GetComponentsInChildren(renderers);
  for (eng::Renderer* r : renderers)
    if (r->bounds().size().x > 0) boxes.push_back(r->bounds());
  std::vector<eng::Collider*> colliders;
  o->GetComponentsInChildren(colliders);
  for (eng::Collider* c : colliders) boxes.push_back(c->bounds());
  eng::Bounds b;
  bool any = false;
  for (const eng::Bounds& rb : boxes) {
    if (!any) {
      b = rb;
      any = true;
    } else {
      b.Encapsulate(rb.min());
      b.Encapsulate(rb.max());
    }
  }
  return b;
}

// What the player sees of the bar on a landscape display and on one far wider
// than 5.75 : 1: options, time, score and undo from left to right, none over
// another, all on screen and within a band 5.75 times as wide as the screen is
// high, centred; the time in the middle and the bar flush with the top edge.
TEST_F(TopBarTest, ItemsRunLeftToRightInsideTheirCentredBand) {
  struct Case {
    int w, h;
  } const cases[] = {{1280, 720}, {2300, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    Open(c.w, c.h);
    const float top = (*e)->Find("GUICamera")->GetComponent<eng::Camera>()->orthographicSize;
    const float halfBand = top * std::min(float(c.w) / float(c.h), 5.75f);
    const eng::Bounds barBox = bar->gameObject()->GetComponent<eng::BoxCollider2D>()->bounds();
    EXPECT_NEAR(barBox.max().y, top, 1e-3f);
    float right = -halfBand;
    for (const char* name : {"OptionsButton", "TimeStat", "ScoreStat", "UndoButton"}) {
      SCOPED_TRACE(name);
      const eng::Bounds b = Seen(bar->gameObject()->FindChild(name));
      EXPECT_GT(b.size().x, 0);
      EXPECT_GE(b.min().x, right - 1e-3f);  // right of the one before it
      right = b.max().x;
      EXPECT_GE(b.min().y, barBox.min().y - 1e-3f);  // within the bar's height
      EXPECT_LE(b.max().y, top + 1e-3f);
    }
    EXPECT_LE(right, halfBand + 1e-3f);
    EXPECT_NEAR(Seen(bar->gameObject()->FindChild("TimeStat")).center.x, 0, 1e-3f);
  }
}

TEST_F(TopBarTest, ScoreShowsFiveDigitsAndASecondChangeRestartsTheZoom) {
  Open(1280, 720);
  eng::TextMesh* text = bar->scoreTextMesh.get();
  ASSERT_NE(text, nullptr);
  const eng::Color white = eng::Color::White();
  bar->SetScore(1234);
  EXPECT_EQ(text->text, "01234");
  EXPECT_NE(text->material()->color, white);
  e->Step(0.25, 2);
  bar->SetScore(1244);
  e->Step(0.1, 3);  // 0.8 s after the first change: its zoom-out has run
  EXPECT_EQ(text->material()->color, white);
  e->Step(0.1, 2);
  EXPECT_NEAR(text->transform().localScale().x, bar->scoreTextMeshOriginalScale.x, 1e-4);
}

}  // namespace
