#pragma once
// A playing card of the board: its value, its place (tableau, stock, waste pile),
// its face with animated turns, the cards lying over it and whether it is free,
// the focus highlight and the refusal wiggle.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/render/texture.h"
#include "game/card_movement.h"

namespace cards {
class Card;
}
namespace eng {
class GameObject;
}

namespace game {

class TripeaksGame;
class TripeaksSpare;
class TripeaksExtra;

class TripeaksCard : public eng::Component {
 public:
  static inline const std::string IN_NO_TRAY = "IN_NO_TRAY";
  static inline const std::string IN_EXTRA_TRAY = "IN_EXTRA_TRAY";
  static inline const std::string IN_SPARE_TRAY = "IN_SPARE_TRAY";
  static constexpr int kCoverSlots = 20;
  static constexpr int kProbeCount = 4;
  // A card's name is "card" and a number drawn from 0 to this.
  static constexpr int kLargestNameNumber = 99999999;
  static constexpr float kProbeReach = 50;
  static constexpr float kTurnSeconds = 3.0f;

  // Rank of a card value: 1 ace .. 13 king (a remainder of 0 is a king).
  static int RankOf(int value);

  std::string location = IN_NO_TRAY;
  bool isFree = false;
  bool isOpen = false;
  int cardValue = 13;
  int unprocessedCardValue = 0;
  int depth = 0;
  std::array<std::string, kCoverSlots> nameOfCardsCoveringThisCard;
  std::array<eng::Ref<eng::GameObject>, kProbeCount> rays;
  eng::Ref<eng::GameObject> highlighter;
  eng::Ref<cards::Card> proceduralCard;
  std::unique_ptr<CardMovement> cardMovement;
  eng::TexturePtr cardTexture;
  eng::TexturePtr cardFrameTexture;
  eng::TexturePtr backTexture;
  int scoreToAdd = 0;
  bool usedBySolver = false;
  bool isMoving = false;
  // A card on its way: flying to the waste pile, or carried back by undo. The end
  // of a deal is only decided once no card travels.
  enum class Travel { None, ToWaste, Back };
  Travel travel = Travel::None;
  // Taken back while still flying to the waste pile: its points were never added.
  bool undoneBeforeLanding = false;
  eng::Ref<TripeaksGame> gameScript;
  eng::Ref<TripeaksSpare> spareScript;
  eng::Ref<TripeaksExtra> extraScript;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnPointerUpAsButton() override;

  void GetTop();
  void DetermineIfCardIsFree();
  // The card's per-frame step: its free test and the face that follows from it
  // (snapped while the solver plays, turned otherwise).
  void TakeFreeTest();
  void OpenCard(bool shouldAnimate);
  void CloseCard(bool shouldAnimate);
  void OnOpeningCOmplete() {}
  void Highlight(bool shouldHighlight);
  void Wiggle();
  void EndWiggle();
  void SetCardValue(int myCardValue);
  void ConvertCardValueToProcedural(int myCardValue);

  // Play.
  void HandleClicked();
  void PrepareToMoveCardToSpareTray();
  void OnCardPlacementFromNoTrayTweenComplete();
  void OnCardPlacementFromExtraTrayTweenComplete();

  // Undo.
  void BeginRecordMovement();
  void EndRecordMovement();
  void UndoMovement();
  void OnUndoHalfwayComplete();
  void OnUndoComplete();

  // Winnable deals.
  void HandleClickedForSolver();
  void RecordBeforeSolverState();
  void MoveToBeforeSolverState(bool shouldAnimate);

  // The names of the cards recorded over this one (the filled slots).
  std::vector<std::string> CoveringCardNames() const;
};

}  // namespace game
