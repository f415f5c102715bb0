// The headless window: a scripted resize reaches the engine through the window's
// own size-change event, and the safe-area insets are kept across sizes.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/view/display.h"
#include "platform/sdl/sdl_platform.h"
#include "support/test_engine.h"

namespace {

TEST(WindowResize, AResizeReachesTheDisplayWithTheInsetsKept) {
  testing_support::TestEngine e;
  platform::SdlPlatform window;
  platform::WindowOptions o;
  o.headless = true;
  o.width = 1280;
  o.height = 720;
  o.safeArea = {40, 30, 20, 10};
  std::string err;
  ASSERT_TRUE(window.Open(o, err)) << err;
  window.PumpEvents(*e);
  EXPECT_EQ(e->display().width(), 1280);
  EXPECT_EQ(e->display().safeArea(), eng::Rect(40, 10, 1220, 680));

  window.RequestResize(600, 1400);
  window.PumpEvents(*e);
  EXPECT_EQ(e->display().width(), 600);
  EXPECT_EQ(e->display().height(), 1400);
  EXPECT_EQ(e->display().safeArea(), eng::Rect(40, 10, 540, 1360));

  // Insets that leave nothing: the whole window is safe rather than none of it.
  window.RequestResize(50, 1400);
  window.PumpEvents(*e);
  EXPECT_EQ(e->display().safeArea(), eng::Rect(0, 0, 50, 1400));
}

}  // namespace
