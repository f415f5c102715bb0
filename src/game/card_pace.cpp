/*
 * Keeps the card speed as a text preference and scales flight times by it; the preference is read
 * at each call, so a change takes effect from the next move.
 */
#include "game/card_pace.h"

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"

namespace game {

bool CardPace::IsFast() {
  const std::string value = eng::PlayerPrefs::GetString(kPrefKey, kNormal);
  if (value == kFast) return true;
  if (value != kNormal && value != warnedValue_) {
    warnedValue_ = value;
    eng::log::Warn("CardPace::IsFast stored \"{}\" is \"{}\", neither \"{}\" nor \"{}\"; the cards keep the normal pace",
                   kPrefKey, value, kNormal, kFast);
  }
  return false;
}

void CardPace::SetFast(bool fast) { eng::PlayerPrefs::SetString(kPrefKey, fast ? kFast : kNormal); }

// At the fast pace a 2 second flight takes 2 / 3, about 0.67 seconds.
float CardPace::Seconds(float normalSeconds) { return IsFast() ? normalSeconds / kFastFactor : normalSeconds; }

}  // namespace game
