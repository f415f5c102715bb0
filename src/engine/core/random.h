#pragma once
#include <cstdint>
#include <random>

namespace eng {

// The engine's one random source. Seeded from the command line for exact replays.
class Random {
 public:
  static void Seed(uint64_t seed);
  static uint64_t CurrentSeed();
  // Integer in [minInclusive, maxExclusive); returns min when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Integer in [minInclusive, maxInclusive].
  static int RangeInclusive(int minInclusive, int maxInclusive);
  // Float in [min, max].
  static float Range(float min, float max);
  static float Value();  // [0, 1]
  static std::mt19937_64& Generator();
};

}  // namespace eng
