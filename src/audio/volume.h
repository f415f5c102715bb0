#pragma once
// Volumes that come from callers or from the preference store: 0 to 1, with a log
// line for anything else.
#include <string_view>

namespace audio {

namespace audio_volume {

// `value` clamped to 0..1; `fallback` when it is not a number.
float Sanitize(float value, float fallback, std::string_view where);

}  // namespace audio_volume

}  // namespace audio
