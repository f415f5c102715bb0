#include "content/sounds/synth.h"
#include "content/sounds/music_tracks.h"
#include "content/sounds/tune_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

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

// The echo as it was first written: the whole echo drawn into a second buffer of
// the canvas's size, a loop in two laps, then mixed in. The streamed echo must give
// the same samples.
void EchoWithAWholeCopy(Canvas& c, double delaySeconds, float feedback, float wet) {
  std::vector<float>& s = c.samples();
  const int64_t frames = c.frames(), d = std::max<int64_t>(1, std::llround(delaySeconds * 48000));
  if (d >= frames) return;
  const int ch = c.channels();
  std::vector<float> echo(s.size(), 0.0f);
  for (int lap = 0; lap < (c.loops() ? 2 : 1); ++lap)
    for (int64_t i = c.loops() ? 0 : d; i < frames; ++i) {
      const int64_t j = i >= d ? i - d : i - d + frames;
      for (int k = 0; k < ch; ++k) {
        const int from = ch == 2 ? 1 - k : k;  // repeats cross sides
        echo[size_t(i * ch + k)] = feedback * (s[size_t(j * ch + from)] + echo[size_t(j * ch + from)]);
      }
    }
  for (size_t i = 0; i < s.size(); ++i) s[i] += wet * echo[i];
}

TEST(Synth, TheEchoRunThroughADelayLineMatchesTheEchoDrawnWhole) {
  struct Case {
    int channels;
    bool loops;
    double seconds, delay;
    float feedback, wet;
  } cases[] = {{2, true, 3.0, 0.45, 0.3f, 0.35f}, {2, true, 2.0, 0.9, 0.25f, 0.3f}, {1, true, 1.5, 0.3, 0.4f, 0.5f},
               {1, false, 1.0, 0.12, 0.35f, 0.4f}, {2, false, 1.2, 0.5, 0.2f, 0.25f}};
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.channels) + (k.loops ? " channels, loop" : " channels, one-shot"));
    Canvas streamed(k.seconds, k.channels, k.loops), whole(k.seconds, k.channels, k.loops);
    // Tones that ring past the end (wrapped round a loop), panned to one side so
    // the crossing repeats show.
    const content::sounds::Timbre t{{{1, 1, 0}, {3, 0.2f, 0.1f}}, {0.005f, 0.3f, 0.4f, 0.4f}};
    for (double at = 0; at < k.seconds; at += 0.37)
      for (Canvas* c : {&streamed, &whole})
        content::sounds::AddTone(*c, t, {at, 0.3, float(220 + 90 * at), 0, 0.3f, at < k.seconds / 2 ? -0.8f : 0.6f});
    streamed.Echo(k.delay, k.feedback, k.wet);
    EchoWithAWholeCopy(whole, k.delay, k.feedback, k.wet);
    ASSERT_EQ(streamed.samples().size(), whole.samples().size());
    for (size_t i = 0; i < whole.samples().size(); ++i)
      ASSERT_EQ(streamed.samples()[i], whole.samples()[i]) << "sample " << i;
  }
}

// A tune drawn block by block, as it is heard, is sample for sample the tune drawn
// whole, lap after lap, whatever the block sizes: notes that ring past the end of
// the loop, the echo's primed line and the gain included. A small mono score has
// notes ringing past the loop's end and a glide; the board's tune is a real one.
TEST(Synth, ATuneDrawnInBlocksIsTheTuneDrawnWhole) {
  using content::sounds::Score;
  Score small;
  small.seconds = 0.5;
  small.channels = 1;
  small.timbres = {{{{1, 1, 0}, {2, 0.3f, 0.05f}}, {0.01f, 0.1f, 0.5f, 0.2f}}};
  small.notes = {{0, {0.05, 0.1, 330, 0, 0.4f, 0}}, {0, {0.3, 0.25, 440, 660, 0.3f, 0}}, {0, {0.45, 0.1, 550, 0, 0.3f, 0}}};
  small.echoSeconds = 0.07;
  small.feedback = 0.4f;
  small.wet = 0.5f;
  const struct {
    const char* name;
    Score score;
  } cases[] = {{"small", small},
               {"BoardTune", content::sounds::BoardTune()}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    const Canvas whole = content::sounds::DrawWhole(k.score);
    content::sounds::TuneStream stream(k.score, content::sounds::TuneStream::FindStart(k.score));
    ASSERT_EQ(stream.frames(), whole.frames());
    const int ch = whole.channels();
    const size_t lap = whole.samples().size();
    // Blocks of every size from one frame to more than a lap, two laps and a bit.
    std::vector<float> got;
    const int64_t sizes[] = {1, 63, 4096, 1000, stream.frames() + 7, stream.frames() / 3};
    for (size_t b = 0; got.size() <= 2 * lap; ++b) {
      const int64_t n = sizes[b % std::size(sizes)];
      std::vector<float> block(size_t(n * ch));
      stream.Read(block.data(), n);
      got.insert(got.end(), block.begin(), block.end());
    }
    for (size_t i = 0; i < got.size(); ++i) ASSERT_EQ(got[i], whole.samples()[i % lap]) << "sample " << i;
  }
}

}  // namespace
