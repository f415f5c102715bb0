#pragma once
#include <cstdint>
#include <random>

namespace eng {

// A random source. Each engine has one (Engine::random()), seeded when the engine
// is made, so a new engine replays from its seed whatever ran before it.
class RandomSource {
 public:
  static constexpr uint64_t kDefaultSeed = 12345;
  explicit RandomSource(uint64_t seed = kDefaultSeed) { Seed(seed); }
  void Seed(uint64_t seed) { gen_.seed(seed); }
  // Integer in [minInclusive, maxExclusive); returns min when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Integer in [minInclusive, maxInclusive].
  int RangeInclusive(int minInclusive, int maxInclusive);
  // Float in [min, max].
  float Range(float min, float max);
  float Value();  // [0, 1]
  std::mt19937_64& generator() { return gen_; }
  // Both will draw the same numbers from here on.
  bool operator==(const RandomSource&) const = default;

 private:
  std::mt19937_64 gen_;
};

// The running engine's source, as the game code uses it (outside any engine, a
// tool's, one source of its own).
class Random {
 public:
  static void Seed(uint64_t seed);
  static int Range(int minInclusive, int maxExclusive);
  static int RangeInclusive(int minInclusive, int maxInclusive);
  static float Range(float min, float max);
  static float Value();
  static std::mt19937_64& Generator();

 private:
  static RandomSource& Source();
};

}  // namespace eng
