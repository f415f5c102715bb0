#pragma once
// How fast the cards travel: the normal pace, or a quicker one for players who
// find two seconds a card too slow. Only the flights change; what happens when a
// card lands (score, focus, the end-of-deal check) follows the landing as ever.
#include <string>

namespace game {

class CardPace {
 public:
  // The stored choice, "normal" or "fast".
  static inline const std::string kPrefKey = "cardSpeed";
  static inline const std::string kNormal = "normal";
  static inline const std::string kFast = "fast";
  // A fast card travels this many times quicker.
  static constexpr float kFastFactor = 3;

  static bool IsFast();
  // Stores the choice.
  static void SetFast(bool fast);
  // The length of a card move of normalSeconds at the chosen pace.
  static float Seconds(float normalSeconds);

  static void ResetClassState() { warnedValue_.clear(); }

 private:
  // A damaged value is reported once, not at every card move.
  static inline std::string warnedValue_;
};

}  // namespace game
