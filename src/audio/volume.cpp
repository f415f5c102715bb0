/*
 * Turns any incoming volume into a usable one and logs each value it has to replace.
 */
#include "audio/volume.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace audio {

namespace audio_volume {

float Sanitize(float value, float fallback, std::string_view where) {
  // Must come first: NaN fails both comparisons below and would be returned unchanged. Infinities
  // take the fallback too, not a clamp.
  if (!std::isfinite(value)) {
    eng::log::Warn("{}: volume {} is not a number; using {}", where, value, fallback);
    return fallback;
  }
  if (value < 0 || value > 1) {
    const float c = std::clamp(value, 0.0f, 1.0f);
    eng::log::Warn("{}: volume {} is outside 0 to 1; using {}", where, value, c);
    return c;
  }
  return value;
}

}  // namespace audio_volume

}  // namespace audio
