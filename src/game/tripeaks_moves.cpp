// The rule book of play: what a click on a card does, how points are counted and
// when a deal is won or lost.
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/board_sounds.h"
#include "game/game_event_manager.h"
#include "game/tripeaks_card.h"
#include "game/tripeaks_extra.h"
#include "game/tripeaks_game.h"
#include "game/tripeaks_spare.h"
#include "layout/util.h"
#include "progress/level_manager.h"

// ---------------------------------------------------------------- the card

namespace game {

void TripeaksCard::OnPointerUpAsButton() {
  if (GameEventManager::state != GameEventManager::GameStatePlaying) return;
  layout::Util::isTouchDetected = true;
  if (TripeaksGame* game = gameScript.get())
    if (TripeaksCard* focus = game->cardInFocus.get()) focus->Highlight(false);
  HandleClicked();
}

void TripeaksCard::HandleClicked() {
  TripeaksGame* game = gameScript.get();
  TripeaksSpare* spare = spareScript.get();
  TripeaksExtra* extra = extraScript.get();
  if (location == IN_NO_TRAY) {
    if (isFree && extra && extra->canClick) {
      board_sounds::CardClicked();
      TripeaksCard* top = spare ? spare->GetTopCard() : nullptr;
      if (top && TripeaksExtra::IsFailed(top->cardValue, cardValue)) {
        PrepareToMoveCardToSpareTray();
        return;
      }
    }
    Wiggle();
    board_sounds::CantMoveCard();
  } else if (location == IN_EXTRA_TRAY) {
    Highlight(false);
    if (!extra) return;
    extra->HandleClicked();
    if (!game) return;
    if (TripeaksCard* top = extra->GetTopMostCard()) {
      game->cardInFocus = top;
      top->Highlight(layout::Util::isTV() || !layout::Util::isTouchDetected);
    } else {
      game->cardInFocus.reset();
      game->PickNextHighlight();
    }
  }
}

void TripeaksCard::PrepareToMoveCardToSpareTray() {
  isMoving = true;
  // A refusal a moment ago must not end (and stop) the flight that starts now.
  CancelInvoke("EndWiggle");
  if (TripeaksSpare* spare = spareScript.get()) spare->AddCard(this, true);
  Highlight(false);
}

void TripeaksCard::OnCardPlacementFromNoTrayTweenComplete() {
  travel = Travel::None;
  EndRecordMovement();
  TripeaksGame* game = gameScript.get();
  if (!game) return;
  game->AddScore(scoreToAdd);
  game->PickNextHighlight();
  board_sounds::CardMatchedInSpareDeck();
  game->CheckWinOrLose();
  game->OnBoardSettled();
}

void TripeaksCard::OnCardPlacementFromExtraTrayTweenComplete() {
  travel = Travel::None;
  EndRecordMovement();
  if (TripeaksGame* game = gameScript.get()) {
    game->CheckWinOrLose();
    game->OnBoardSettled();
  }
}

// ---------------------------------------------------------------- the board

void TripeaksGame::AddScore(int scoreToAdd) {
  if (GameEventManager::state == GameEventManager::GameStateSolving) return;
  SetScore(score + scoreToAdd);
}

void TripeaksGame::SetScore(int newScore) {
  score = newScore;
  if (ScoreDisplay* bar = topBar.get()) bar->SetScore(score);
}

int TripeaksGame::GetBonusScore() const {
  // The kind of the deal on the board: a resumed deal keeps its own.
  const bool random = dealKind.empty() ? IsRandomDealSelected() : dealKind != progress::kDealKindWinnable;
  return 10 * GetNumberOfExtraCards() + (random ? 200 : 0);
}

bool TripeaksGame::HasWon() const { return GetNumberOfPyramidCards() == 0; }

void TripeaksGame::CheckWinOrLose() {
  eng::log::Debug("TripeaksGame::CheckWinOrLose state={}", GameEventManager::state);
  if (GameEventManager::state != GameEventManager::GameStatePlaying) return;
  // With cards still in the air the deal is not settled: the score would miss
  // their points, and a card on its way back by undo would be counted where it
  // no longer belongs. The last one to arrive runs the check.
  if (IsAnyCardTravelling()) {
    isEndCheckDue = true;
    return;
  }
  isEndCheckDue = false;
  if (HasWon()) {
    GameEventManager::TriggerGameOverWin();
    return;
  }
  TripeaksExtra* extra = extraScript.get();
  if (extra && !extra->cards.empty()) return;
  TripeaksSpare* spare = spareScript.get();
  TripeaksCard* top = spare ? spare->GetTopCard() : nullptr;
  if (top) {
    for (TripeaksCard* c : eng::Engine::Get().FindObjectsOfType<TripeaksCard>()) {
      if (c->isFree && c->location == TripeaksCard::IN_NO_TRAY && TripeaksExtra::IsFailed(top->cardValue, c->cardValue)) {
        eng::log::Debug("TripeaksGame::CheckWinOrLose playable card={} rank={}", c->gameObject()->name(), c->cardValue);
        return;
      }
    }
  }
  GameEventManager::TriggerGameOverLost();
}

bool TripeaksGame::HasMoves() const {
  if (GameEventManager::state != GameEventManager::GameStatePlaying &&
      GameEventManager::state != GameEventManager::GameStatePaused)
    return false;
  // Every move leaves a mark: a card above the dealt waste card, or, once taken
  // back, a score below zero (undo costs more than a move earns; a draw's point
  // is never returned).
  const TripeaksSpare* spare = spareScript.get();
  return (spare && spare->cards.size() > 1) || !cardMovementArray.empty() || score != 0;
}

bool TripeaksGame::IsAnyCardTravelling() const {
  for (auto& r : cards)
    if (TripeaksCard* c = r.get(); c && c->travel != TripeaksCard::Travel::None) return true;
  return false;
}

void TripeaksGame::UpdateFreeFlags() {
  for (auto& r : cards)
    if (TripeaksCard* c = r.get()) c->DetermineIfCardIsFree();
}

int TripeaksGame::GetNumberOfPyramidCards() const {
  int n = 0;
  for (auto& r : cards)
    if (TripeaksCard* c = r.get(); c && c->location == TripeaksCard::IN_NO_TRAY) ++n;
  return n;
}

int TripeaksGame::GetNumberOfFreePyramidCards() const {
  int n = 0;
  for (auto& r : cards)
    if (TripeaksCard* c = r.get(); c && c->location == TripeaksCard::IN_NO_TRAY && c->isFree) ++n;
  return n;
}

int TripeaksGame::GetNumberOfExtraCards() const {
  int n = 0;
  for (auto& r : cards)
    if (TripeaksCard* c = r.get(); c && c->location == TripeaksCard::IN_EXTRA_TRAY) ++n;
  return n;
}

}  // namespace game
