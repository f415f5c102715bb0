// The parts of a window to draw again: boxes far apart stay apart, boxes that
// touch or nearly touch become one, none reaches past the window, and too many
// become one box around them all.
#include "platform/sdl/dirty_rects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct Box {
  float x0, y0, x1, y1;
};

TEST(DirtyRects, JoinsWhatTouchesAndKeepsApartWhatDoesNot) {
  struct Case {
    const char* what;
    std::vector<Box> boxes;
    std::vector<SDL_Rect> rects;  // in any order
  };
  const Case cases[] = {
      {"nothing", {}, {}},
      {"one box, with two pixels of margin", {{10.5f, 20.2f, 30.7f, 40}}, {{8, 18, 25, 24}}},
      {"a card by the stock and the clock, far apart",
       {{600, 500, 700, 650}, {560, 5, 720, 60}},
       {{598, 498, 104, 154}, {558, 3, 164, 59}}},
      {"overlapping boxes", {{10, 10, 50, 50}, {40, 40, 90, 90}}, {{8, 8, 84, 84}}},
      {"a gap of a few pixels", {{10, 10, 50, 50}, {56, 10, 90, 50}}, {{8, 8, 84, 44}}},
      {"a third box joins the two it reaches",
       {{10, 10, 20, 20}, {100, 10, 110, 20}, {15, 12, 105, 18}},
       {{8, 8, 104, 14}}},
      {"cut to the window", {{-50, 700, 30, 900}}, {{0, 698, 32, 22}}},
      {"off the window", {{-50, -50, -10, -10}, {1300, 10, 1400, 20}}, {}},
      {"far past the window", {{-1e30f, -1e30f, 1e30f, 1e30f}}, {{0, 0, 1280, 720}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::DirtyRects dirty(1280, 720);
    for (const Box& b : c.boxes) dirty.Add(b.x0, b.y0, b.x1, b.y1);
    EXPECT_FALSE(dirty.whole());
    EXPECT_EQ(dirty.empty(), c.rects.empty());
    ASSERT_EQ(dirty.rects().size(), c.rects.size());
    for (const SDL_Rect& want : c.rects) {
      bool found = false;
      for (const SDL_Rect& r : dirty.rects())
        found = found || (r.x == want.x && r.y == want.y && r.w == want.w && r.h == want.h);
      EXPECT_TRUE(found) << want.x << "," << want.y << " " << want.w << "x" << want.h;
    }
  }
}

TEST(DirtyRects, ABoxThatIsNotFiniteOrTooManyBoxesMakeOneRectangle) {
  platform::DirtyRects broken(200, 100);
  broken.Add(10, 10, 20, 20);
  broken.Add(NAN, 0, 5, 5);
  broken.Add(30, 30, 40, 40);
  EXPECT_TRUE(broken.whole());
  EXPECT_TRUE(broken.rects().empty());
  const SDL_Rect all = broken.bounds();
  EXPECT_EQ(all.w, 200);
  EXPECT_EQ(all.h, 100);

  // A row of small boxes 20 pixels apart: each stays apart until there are too
  // many to walk the list for each; then boxes are joined, and every box still
  // lies in a rectangle.
  platform::DirtyRects few(1000, 100), many(1000, 100);
  for (int i = 0; i < 10; ++i) few.Add(float(i * 20), 50, float(i * 20 + 2), 52);
  EXPECT_EQ(few.rects().size(), 10u);
  for (int i = 0; i < 40; ++i) many.Add(float(i * 20), 50, float(i * 20 + 2), 52);
  EXPECT_LE(many.rects().size(), 16u);
  EXPECT_LT(many.rects().size(), 40u);
  for (int i = 0; i < 40; ++i) {
    bool inside = false;
    for (const SDL_Rect& r : many.rects()) inside = inside || (r.x <= i * 20 && r.x + r.w >= i * 20 + 2);
    EXPECT_TRUE(inside) << i;
  }
}

}  // namespace
