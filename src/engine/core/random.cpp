#include "engine/core/random.h"

namespace eng {
namespace {
uint64_t gSeed = 12345;
std::mt19937_64 gGen{gSeed};
}  // namespace

void Random::Seed(uint64_t seed) {
  gSeed = seed;
  gGen.seed(seed);
}
uint64_t Random::CurrentSeed() { return gSeed; }
std::mt19937_64& Random::Generator() { return gGen; }

int Random::Range(int lo, int hi) {
  if (hi <= lo) return lo;
  return std::uniform_int_distribution<int>(lo, hi - 1)(gGen);
}
int Random::RangeInclusive(int lo, int hi) {
  if (hi <= lo) return lo;
  return std::uniform_int_distribution<int>(lo, hi)(gGen);
}
float Random::Range(float lo, float hi) {
  if (hi <= lo) return lo;
  return lo + (hi - lo) * Value();
}
float Random::Value() {
  return static_cast<float>(std::uniform_real_distribution<double>(0.0, 1.0)(gGen));
}

}  // namespace eng
