#pragma once
// The stock (the draw pile): index 0 is the top card, the next one drawn.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace game {

class TripeaksCard;
class TripeaksGame;
class TripeaksSpare;

class TripeaksExtra : public eng::Component {
 public:
  static constexpr float kFanStep = 0.4f;
  static constexpr float kArrangeSeconds = 0.5f;

  std::vector<eng::Ref<TripeaksCard>> cards;
  eng::Ref<TripeaksGame> gameScript;
  eng::Ref<TripeaksSpare> spareScript;
  bool canClick = false;
  int numberOfTimesSolveLoopHasBeenEntered = 0;
  int numberOfTimesSolveHasBeenRestarted = 0;

  void Awake() override;
  void Start() override;

  void AddCard(TripeaksCard* card);
  void ArrangeCards();
  // The same places, taken at once (a resumed deal).
  void ArrangeCardsAtOnce();
  // Where the stock card at that index lies once arranged.
  eng::Vec3 PlaceOf(size_t index) const;
  TripeaksCard* GetTopMostCard() const;
  void HandleClicked();
  void MoveTopMostToSpareCard(bool shouldAnimate);
  void AddCardAfterUndo(TripeaksCard* card);
  void AddCardAfterSolver(TripeaksCard* card);
  // True when a card of rank b may be played on a waste card of rank a.
  static bool IsFailed(int a, int b);
  void TraceCards() const;
  // One step of the winnable-deal solver.
  void Solve();
};

}  // namespace game
