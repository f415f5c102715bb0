#pragma once
// What the board needs of the strip that shows its score. The board's screen
// supplies it (the top bar); the board knows nothing else of that screen.
#include "engine/core/component.h"

namespace game {

class ScoreDisplay : public eng::Component {
 public:
  virtual void SetScore(int score) = 0;
};

}  // namespace game
