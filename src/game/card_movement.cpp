// Undo: every move can be taken back, most recent first, for a price in points.
#include "game/card_movement.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "game/board_sounds.h"
#include "game/game_event_manager.h"
#include "game/tripeaks_card.h"
#include "game/tripeaks_extra.h"
#include "game/tripeaks_game.h"
#include "game/tripeaks_spare.h"

namespace game {

namespace {
constexpr float kUndoLift = 5;
constexpr float kUndoTravelSeconds = 1.25f;
constexpr float kUndoTurnSeconds = 0.75f;
constexpr float kUndoDropSeconds = 0.1f;
constexpr double kUndoPriceFactor = 1.25;
}  // namespace

// ---------------------------------------------------------------- the record

void CardMovement::SetCard(TripeaksCard* c) {
  card = c;
  if (!c) return;
  eng::Transform& t = c->transform();
  openRotation = t.localEulerAngles();
  t.Rotate({0, 180, 0});
  closeRotation = t.localEulerAngles();
  t.SetLocalEulerAngles(openRotation);
  fromRotation = openRotation;
  fromPosition = t.position();
}

void CardMovement::DoUndo() {
  if (TripeaksCard* c = card.get()) c->UndoMovement();
}

// ---------------------------------------------------------------- the card

void TripeaksCard::BeginRecordMovement() {
  cardMovement->fromRotation = transform().localEulerAngles();
  cardMovement->fromPosition = transform().position();
  cardMovement->fromLocation = location;
}

void TripeaksCard::EndRecordMovement() {
  eng::log::Debug("TripeaksCard::EndRecordMovement card={} location={}", gameObject()->name(), location);
}

void TripeaksCard::UndoMovement() {
  eng::GameObject* o = gameObject();
  eng::Tween::StopAll(o);
  // Stopping the flight stops its landing, and with it the points it would add.
  undoneBeforeLanding = travel == Travel::ToWaste;
  travel = Travel::Back;
  // The card leaves the waste pile now, not when it arrives: a play made during
  // its way back goes onto the card that is then the top, and stays there.
  if (location == IN_SPARE_TRAY)
    if (TripeaksSpare* spare = spareScript.get()) spare->RemoveCard(this);
  eng::Vec3 p = transform().position();
  p.z -= kUndoLift;
  transform().SetPosition(p);
  const eng::Vec3 from = cardMovement->fromPosition;
  eng::Tween::Move(o, {from.x, from.y, p.z}, kUndoTravelSeconds).SetOnComplete([this] { OnUndoHalfwayComplete(); });
  // A card played while it was still turning face up was caught mid-turn; back on
  // the tableau it shows its face (and turns over again if a card lands on it).
  const bool toTableau = cardMovement->fromLocation == IN_NO_TRAY;
  eng::Tween::Rotate(o, toTableau ? cardMovement->openRotation : cardMovement->fromRotation, kUndoTurnSeconds);
}

void TripeaksCard::OnUndoHalfwayComplete() {
  eng::Tween::MoveZ(gameObject(), cardMovement->fromPosition.z, kUndoDropSeconds).SetOnComplete([this] {
    OnUndoComplete();
  });
}

void TripeaksCard::OnUndoComplete() {
  board_sounds::ExtraCardClicked();
  TripeaksGame* game = gameScript.get();
  // An undo costs the same whether or not the play had landed: the play's points
  // go, and a quarter more. A play taken back in flight never added its points,
  // so only the quarter is left to pay.
  int price = static_cast<int>(std::nearbyint(kUndoPriceFactor * scoreToAdd));
  if (undoneBeforeLanding) price -= scoreToAdd;
  undoneBeforeLanding = false;
  if (game) game->AddScore(-price);
  location = cardMovement->fromLocation;
  travel = Travel::None;
  if (location == IN_EXTRA_TRAY)
    if (TripeaksExtra* extra = extraScript.get()) extra->AddCardAfterUndo(this);
  if (location == IN_NO_TRAY) isOpen = true;
  if (!game) return;
  // The cards this one covers again must know it before the focus is judged.
  game->UpdateFreeFlags();
  if (TripeaksCard* focus = game->cardInFocus.get()) {
    const bool lost = focus->location == IN_EXTRA_TRAY || (focus->location == IN_NO_TRAY && !focus->isFree);
    if (lost) {
      focus->Highlight(false);
      game->cardInFocus.reset();
    }
  }
  game->PickNextHighlight();
  // A landing that came while this card was on its way back left the check to it.
  if (game->isEndCheckDue) game->CheckWinOrLose();
  game->OnBoardSettled();
}

// ---------------------------------------------------------------- the board

bool TripeaksGame::CanUndo() const {
  return GameEventManager::state == GameEventManager::GameStatePlaying && !cardMovementArray.empty();
}

int TripeaksGame::GetNumberOfUndosAvailable() const { return static_cast<int>(cardMovementArray.size()); }

void TripeaksGame::DoUndo() {
  hasDoneUndo = true;
  while (!cardMovementArray.empty()) {
    TripeaksCard* last = cardMovementArray.back().get();
    cardMovementArray.pop_back();
    if (!last) continue;  // a card that no longer exists cannot be taken back
    last->cardMovement->DoUndo();
    return;
  }
}

void TripeaksGame::ClearUndos() {
  cardMovementArray.clear();
  hasDoneUndo = false;
}

}  // namespace game
