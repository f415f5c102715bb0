#pragma once
// Puts the board's own tune on when the board screen starts, unless it is
// already playing (coming back to a board does not restart it).
#include "engine/core/component.h"

class BoardTune : public eng::Component {
 public:
  void Start() override;
};
