/*
 * Draws random numbers from the current engine's source, or from one fallback source when no
 * engine is current.
 */
#include "engine/core/random.h"

#include "engine/core/engine.h"

namespace eng {

int RandomSource::Range(int lo, int hi) {
  // An empty range draws nothing, so the sequence does not advance.
  if (hi <= lo) return lo;
  return std::uniform_int_distribution<int>(lo, hi - 1)(gen_);
}
int RandomSource::RangeInclusive(int lo, int hi) {
  if (hi <= lo) return lo;
  return std::uniform_int_distribution<int>(lo, hi)(gen_);
}
float RandomSource::Range(float lo, float hi) {
  if (hi <= lo) return lo;
  return lo + (hi - lo) * Value();
}
// A double just below 1 can round up to 1.0f, so 1 is a possible result.
float RandomSource::Value() { return static_cast<float>(std::uniform_real_distribution<double>(0.0, 1.0)(gen_)); }

RandomSource& Random::Source() {
  // Looked up on each call, so a reference kept from Generator() does not follow a change of
  // engine.
  if (Engine* e = Engine::Current()) return e->random();
  static RandomSource outsideAnyEngine;
  return outsideAnyEngine;
}

void Random::Seed(uint64_t seed) { Source().Seed(seed); }
std::mt19937_64& Random::Generator() { return Source().generator(); }
int Random::Range(int lo, int hi) { return Source().Range(lo, hi); }
int Random::RangeInclusive(int lo, int hi) { return Source().RangeInclusive(lo, hi); }
float Random::Range(float lo, float hi) { return Source().Range(lo, hi); }
float Random::Value() { return Source().Value(); }

}  // namespace eng
