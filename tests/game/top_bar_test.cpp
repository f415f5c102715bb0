// The top bar on the board screen: its layout in the safe area and the score zoom.
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "content/board/gameplay_gui.h"
#include "engine/render/text_mesh.h"
#include "screens/top_bar.h"

namespace {

struct TopBarTest : ::testing::Test {
  std::unique_ptr<board_test::TestEngine> e;
  TopBar* bar = nullptr;
  void Open(int w, int h) {
    eng::EngineOptions o;
    o.displayWidth = w;
    o.displayHeight = h;
    e = std::make_unique<board_test::TestEngine>(o);
    (*e)->RegisterScene("Bar", [](eng::Engine& en) { board::BuildTopBar(en); });
    ASSERT_TRUE((*e)->LoadSceneNow("Bar"));
    e->Step();
    bar = (*e)->Find("TopBar")->GetComponent<TopBar>();
  }
  float LocalX(const char* child) { return bar->gameObject()->FindChild(child)->transform().localPosition().x; }
};

TEST_F(TopBarTest, OnAVeryWideDisplayTheBarKeepsToACentredBand) {
  Open(2300, 200);  // 11.5 : 1
  eng::Camera* gui = (*e)->Find("GUICamera")->GetComponent<eng::Camera>();
  const float unitsPerPixel = 2 * gui->orthographicSize / 200;
  const float bandRight = 200 * TopBar::kWidestAspectRatio / 2 * unitsPerPixel;
  EXPECT_NEAR(LocalX("TimeStat"), 0, 1e-3);
  EXPECT_NEAR(LocalX("ScoreStat"), bandRight - 3 - 1.5f * 6, 1e-3);
  EXPECT_LT(LocalX("ScoreStat"), 0.5f * gui->orthographicSize * 11.5f);
  // Its top edge on the top of the screen.
  EXPECT_NEAR(bar->transform().position().y, gui->orthographicSize - 2, 1e-3);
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
