// The start of a deal is heard: the real executable's sound track of a board's
// first second and a half, with the music switched off so that only the sound
// effects are on it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "e2e_support.h"

namespace {

struct Track {
  int rate = 0, channels = 0;
  std::vector<float> samples;  // interleaved, -1..1
};

// A 16-bit PCM WAV file; an empty track when it is not one.
Track ReadWav(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Track t;
  auto u32 = [&](size_t at) {
    uint32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
  };
  auto u16 = [&](size_t at) {
    uint16_t v;
    std::memcpy(&v, b.data() + at, 2);
    return v;
  };
  if (b.size() < 12 || std::string(b.data(), 4) != "RIFF" || std::string(b.data() + 8, 4) != "WAVE") return t;
  for (size_t at = 12; at + 8 <= b.size();) {
    const std::string id(b.data() + at, 4);
    const size_t size = u32(at + 4), body = at + 8;
    if (body + size > b.size()) break;
    if (id == "fmt " && size >= 16 && u16(body + 14) == 16) {
      t.channels = u16(body + 2);
      t.rate = int(u32(body + 4));
    } else if (id == "data") {
      for (size_t i = body; i + 2 <= body + size; i += 2) t.samples.push_back(int16_t(u16(i)) / 32768.0f);
    }
    at = body + size + (size & 1);
  }
  return t;
}

TEST(StartSound, TheFirstSecondOfADealHoldsTheStartSound) {
  e2e::TempDir dir;
  std::filesystem::create_directories(dir / "prefs");
  e2e::WriteFile(dir / "prefs" / "prefs.json", R"({"version":1,"values":{"musicIsOn":{"t":"s","v":"false"}}})");
  auto r = e2e::Run("--scene B1 --seed 5 --frames 90 --audio-out " + (dir / "deal.wav").string(), dir);
  ASSERT_EQ(r.status, 0) << r.output;
  const Track t = ReadWav(dir / "deal.wav");
  ASSERT_GT(t.rate, 0);
  ASSERT_GT(t.channels, 0);
  // Loudness in tenths of a second.
  const size_t tenth = size_t(t.rate / 10) * size_t(t.channels);
  std::vector<double> rms;
  for (size_t at = 0; at + tenth <= t.samples.size(); at += tenth) {
    double sum = 0;
    for (size_t i = at; i < at + tenth; ++i) sum += double(t.samples[i]) * t.samples[i];
    rms.push_back(std::sqrt(sum / double(tenth)));
  }
  ASSERT_GE(rms.size(), 14u) << "a second and a half of sound";
  // It begins with the board, in its first tenth of a second, and sounds on
  // through the first second, the rising arpeggio fading out in its last tenth;
  // then the board is quiet (no card has been touched).
  for (size_t k = 0; k < 9; ++k) EXPECT_GT(rms[k], 0.005) << "silent " << k / 10.0 << " s into the deal";
  for (size_t k = 11; k < rms.size(); ++k) EXPECT_LT(rms[k], 0.005) << "a sound " << k / 10.0 << " s into the deal";
}

}  // namespace
