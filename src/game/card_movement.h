#pragma once
// What one card needs to be taken back: its face-up and face-down orientations and
// where it stood before its last move (and before the solver touched it).
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace game {

class TripeaksCard;

class CardMovement {
 public:
  eng::Ref<TripeaksCard> card;
  eng::Vec3 openRotation;
  eng::Vec3 closeRotation;
  std::string fromLocation;
  eng::Vec3 fromPosition;
  eng::Vec3 fromRotation;
  std::string beforeSolverLocation;
  eng::Vec3 beforeSolverPosition;
  eng::Vec3 beforeSolverRotation;
  std::string toLocation;
  eng::Vec3 toPosition;
  eng::Vec3 toRotation;

  // Captures the card's orientations and position as it is now.
  void SetCard(TripeaksCard* card);
  void DoUndo();
};

}  // namespace game
