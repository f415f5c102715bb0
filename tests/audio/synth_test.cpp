#include "content/sounds/synth.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using content::sounds::Canvas;

int ZeroCrossings(const std::vector<float>& s, size_t from, size_t to) {
  int n = 0;
  for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
  return n;
}

TEST(Synth, ToneHasItsPitchAndLevelAndEndsAtZero) {
  for (float hz : {110.0f, 1000.0f, 3520.0f}) {
    Canvas c(1.5, 1, false);
    content::sounds::AddTone(c, {{{1, 1, 0}}, {0.01f, 0, 1, 0.2f}}, {0, 1.0, hz, 0, 0.5f, 0});
    const auto& s = c.samples();
    // 0.9 s of the steady part: two crossings a period, within a couple.
    EXPECT_NEAR(ZeroCrossings(s, 4800, 48000), 1.8 * hz, 2) << hz;
    EXPECT_NEAR(c.Peak(), 0.5f, 0.005f) << hz;
    EXPECT_EQ(s[static_cast<size_t>(1.2 * 48000) + 1], 0.0f) << hz;
  }
}

TEST(Synth, ALoopWrapsWhatRingsPastItsEnd) {
  Canvas loop(1.0, 2, true);
  Canvas once(2.0, 2, false);
  const content::sounds::Timbre t{{{1, 1, 0}}, {0.01f, 0, 1, 0.3f}};
  const content::sounds::Tone tone{0.8, 0.5, 440, 0, 0.4f, 0.3f};  // rings until 1.6 s
  content::sounds::AddTone(loop, t, tone);
  content::sounds::AddTone(once, t, tone);
  for (size_t i = 0; i < 2 * 48000; ++i) {
    const float folded = once.samples()[i] + once.samples()[i + 2 * 48000];
    ASSERT_NEAR(loop.samples()[i], folded, 1e-6f) << i;
  }
}

}  // namespace
