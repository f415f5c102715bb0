#pragma once
// The waste pile: the last card is the top one, which decides what can be played.
// Keeps the streak multiplier and records every placement for undo.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace game {

class TripeaksCard;
class TripeaksGame;

class TripeaksSpare : public eng::Component {
 public:
  std::vector<eng::Ref<TripeaksCard>> cards;
  int scoreMultiplier = 1;
  eng::Ref<TripeaksGame> gameScript;

  void Awake() override;

  TripeaksCard* GetTopCard() const;
  void AddCard(TripeaksCard* card, bool shouldAnimate);
  void AddCardFromExtraTray(TripeaksCard* card, bool shouldAnimate);
  // Removes the card from the pile's list wherever it lies; false when absent.
  bool RemoveCard(const TripeaksCard* card);
  // Lays the pile out as it lies after its moves have landed, cards in `cards`
  // order, at once (a resumed deal).
  void LayOutAtOnce();
  // Takes back every card the solver put on the pile but the first waste card.
  void ResetBoardAfterSolverFailure();

 private:
  struct Flight;
  // What both placements do: the pile and the undo record take the card, which is
  // set down in its place at once or flown there.
  void Place(TripeaksCard* card, bool shouldAnimate, const Flight& flight);
  // Where the pile's `count`th card lies.
  eng::Vec3 TargetFor(int count) const;
};

}  // namespace game
