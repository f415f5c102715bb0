#pragma once
// Reports its object to the game's start roll call (the ObjectStarted event) when
// it starts. The board screen gives it to the objects the game screen waits for
// that have no start of their own to report.
#include "engine/core/component.h"

namespace game {

class ObjectStartedReporter : public eng::Component {
 public:
  void Start() override;
};

}  // namespace game
