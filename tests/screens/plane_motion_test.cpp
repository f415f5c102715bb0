#include "ui/plane_motion.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using ui::plane_motion::Glide;
using ui::plane_motion::GlideStep;
using ui::plane_motion::SnapIndex;

TEST(SwipeSnap, Cases) {
  struct Case {
    const char* name;
    int current, nearest;
    float drag;
    int expected;
  };
  // Screen 16 units wide: an eighth is 2.
  const std::vector<Case> cases = {
      {"short drag keeps the page", 1, 1, -1.9f, 1},
      {"long left drag turns to the next page", 1, 1, -2.1f, 2},
      {"long right drag turns back", 1, 1, 2.1f, 0},
      {"left past the last page stays there", 3, 3, -8, 3},
      {"right before the first page stays there", 0, 0, 8, 0},
      {"another page nearest wins", 0, 2, -20, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(SnapIndex(c.current, c.nearest, c.drag, 16, 4), c.expected) << c.name;
}

TEST(ScrollGlide, SlowsByElevenPercentAndStops) {
  Glide g{0.5f, true};
  float y = 10;
  y = GlideStep(y, g, 0, 1000, 10);
  EXPECT_FLOAT_EQ(y, 10.5f);
  EXPECT_FLOAT_EQ(g.speed, 0.5f * 0.89f);
  int frames = 1;
  while (g.gliding && frames < 1000) {
    y = GlideStep(y, g, 0, 1000, 10);
    ++frames;
  }
  EXPECT_FALSE(g.gliding);
  EXPECT_LT(frames, 120);
  EXPECT_NEAR(y, 10 + 0.5f / (1 - 0.89f), 0.01f) << "the glide covers the geometric sum";
}

TEST(ScrollGlide, SpringsBackAboveItsRestAndBelowTheBar) {
  Glide g{0.0001f, true};
  float y = -4;  // 4 below its rest at 0
  y = GlideStep(y, g, 0, 1000, 10);
  EXPECT_NEAR(g.speed, 4.0f / 20, 1e-4) << "a twentieth of the gap";
  for (int i = 0; i < 400 && g.gliding; ++i) y = GlideStep(y, g, 0, 1000, 10);
  EXPECT_NEAR(y, 0, 0.01f);

  // Lower edge (y - 5) above the bar at 2: pulled down to y = 7.
  Glide up{0.0001f, true};
  float y2 = 11;
  for (int i = 0; i < 400 && up.gliding; ++i) y2 = GlideStep(y2, up, 0, 2, 10);
  EXPECT_NEAR(y2, 7, 0.01f);
}

}  // namespace

namespace {

// A stored scroll position is brought inside the glide's limits: NaN or a y far
// off would leave the list's buttons where no pointer reaches them.
TEST(ScrollGlide, AStoredPositionIsKeptInsideTheLimits) {
  using ui::plane_motion::StoredScrollY;
  constexpr float kNan = std::numeric_limits<float>::quiet_NaN(), kInf = std::numeric_limits<float>::infinity();
  constexpr float kNoBar = std::numeric_limits<float>::max();
  const struct {
    float stored, bar;
    float want;
  } cases[] = {
      {kNan, -4, 0},   {kInf, -4, 0}, {-kInf, -4, 0}, {0, -4, 0},     // none
      {0.5f, -4, 0.5f}, {3e38f, -4, 1},  {-3e38f, -4, 0.25f},          // rest 0.25, bar -4 + 10 / 2
      {3e38f, kNoBar, 10.25f},                                          // without a bar: its own height
  };
  for (const auto& c : cases) EXPECT_EQ(StoredScrollY(c.stored, 0.25f, c.bar, 10), c.want) << c.stored << " " << c.bar;
}

}  // namespace
