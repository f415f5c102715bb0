#pragma once
// The beat a hinted card gives: it swells and settles a few times, then rests at
// its own size. It stops at once when the card moves or another hint is shown.
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

class TripeaksCard;

class HintPulse : public eng::Component {
 public:
  static constexpr float kSeconds = 1.5f;
  static constexpr int kBeats = 3;
  // How much larger the card is at the top of a beat.
  static constexpr float kGrowth = 0.12f;

  // Pulses the card; the pulse of any other card stops.
  static void Begin(TripeaksCard* card);

  void Update() override;
  void Stop();
  bool IsPulsing() const { return running_; }

 private:
  eng::Vec3 restScale_{1, 1, 1};
  std::string startLocation_;
  float elapsed_ = 0;
  bool running_ = false;
};

}  // namespace game
