/*
 * Keeps the pile's cards in order and moves each new one to its spot on the stack. Both add
 * methods set the streak multiplier, then hand the card and a Flight to Place, which records the
 * move, appends the card and either sets it down or starts its tweens. TargetFor derives each spot
 * from the card's count, so LayOutAtOnce can rebuild the same stack from the list alone.
 */
#include "game/tripeaks_spare.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/tween/tween.h"
#include "game/card_pace.h"
#include "game/tripeaks_card.h"
#include "game/tripeaks_game.h"

namespace game {

namespace {
constexpr float kPlayFlightSeconds = 2.0f;
constexpr float kPlaySpinSeconds = 1.0f;
constexpr float kDrawFlightSeconds = 2.0f;
constexpr float kDrawTurnSeconds = 1.5f;
// Whole turns on each axis. The same angles serve as the end of the turning tween and as the pose
// set at once.
const eng::Vec3 kPlayedOrientation{0, 0, 720};
const eng::Vec3 kDrawnOrientation{0, -360, 360};
}  // namespace

void TripeaksSpare::Awake() {
  eng::Engine& e = eng::Engine::Get();
  if (eng::GameObject* g = e.Find("tgame")) gameScript = g->GetComponent<TripeaksGame>();
  if (eng::GameObject* table = e.Find("Table")) gameObject()->SetParent(table);
}

TripeaksCard* TripeaksSpare::GetTopCard() const {
  // Searches from the end and skips empty references, so the result is null only when no live card
  // is left.
  for (auto it = cards.rbegin(); it != cards.rend(); ++it)
    if (TripeaksCard* c = it->get()) return c;
  return nullptr;
}

bool TripeaksSpare::RemoveCard(const TripeaksCard* card) {
  auto it = std::find_if(cards.begin(), cards.end(), [card](const eng::Ref<TripeaksCard>& r) { return r.get() == card; });
  if (it == cards.end()) return false;
  cards.erase(it);
  return true;
}

// The count starts at 1, and each card sits slightly further right, up and towards lower z. With
// the pile at the origin, the third card lies at (0.03, 0.03, -0.6).
eng::Vec3 TripeaksSpare::TargetFor(int count) const {
  const eng::Vec3 p = transform().position();
  const float c = float(count);
  return {p.x + 0.01f * c, p.y + 0.01f * c, p.z - 0.2f * c};
}

void TripeaksSpare::LayOutAtOnce() {
  for (size_t i = 0; i < cards.size(); ++i) {
    TripeaksCard* c = cards[i].get();
    if (!c) continue;
    // A tween still running would pull the card away from the position set next.
    eng::Tween::StopAll(c->gameObject());
    c->transform().SetPosition(TargetFor(int(i) + 1));
    // A played card ends its spins upright, a drawn one turned over.
    const bool played = c->cardMovement && c->cardMovement->fromLocation == TripeaksCard::IN_NO_TRAY;
    c->transform().SetLocalEulerAngles(played ? kPlayedOrientation : kDrawnOrientation);
  }
}

// How a card goes onto the pile.
struct TripeaksSpare::Flight {
  eng::Vec3 orientation;  // as it lies on the pile
  float moveSeconds;
  float turnSeconds;
  // The height it flies at: heightScale times (the board's waste height, or the
  // pile's own height, less a step a card on the pile).
  bool fromBoardHeight;
  float heightScale;
  // Card method called once the move tween completes; a card placed without animation never gets
  // this call.
  void (TripeaksCard::*landed)();
};

void TripeaksSpare::Place(TripeaksCard* card, bool shouldAnimate, const Flight& flight) {
  TripeaksGame* game = gameScript.get();
  if (game && game->hasDoneUndo) game->ClearUndos();
  // Runs while location still holds the place the card came from; it is overwritten below.
  card->BeginRecordMovement();
  if (game) game->cardMovementArray.emplace_back(card);
  cards.emplace_back(card);
  card->location = TripeaksCard::IN_SPARE_TRAY;
  // Counts the new card too, since it has already been appended.
  const float c = float(cards.size());
  const eng::Vec3 pile = transform().position();
  const eng::Vec3 target = TargetFor(int(cards.size()));
  eng::GameObject* o = card->gameObject();
  // Placed at once or flown there, nothing else may go on moving the card.
  eng::Tween::StopAll(o);
  card->travel = shouldAnimate ? TripeaksCard::Travel::ToWaste : TripeaksCard::Travel::None;
  if (!shouldAnimate) {
    card->transform().SetPosition(target);
    card->transform().SetLocalEulerAngles(flight.orientation);
    return;
  }
  const float fromZ = flight.fromBoardHeight && game ? game->spareScriptZPosition : pile.z;
  const eng::Vec3 p = card->transform().position();
  // The card jumps to its flying height at once, keeping x and y, and the tween covers the rest.
  card->transform().SetPosition({p.x, p.y, flight.heightScale * (fromZ - 0.2f * c)});
  // The callback copies the method pointer because the Flight is a temporary of the caller, gone
  // before the card lands.
  eng::Tween::Move(o, target, CardPace::Seconds(flight.moveSeconds)).SetOnComplete([card, landed = flight.landed] {
    (card->*landed)();
  });
  eng::Tween::Rotate(o, flight.orientation, CardPace::Seconds(flight.turnSeconds));
}

void TripeaksSpare::AddCard(TripeaksCard* card, bool shouldAnimate) {
  if (!card) return;
  // The score uses the multiplier before it grows: a streak starting at 1 gives 10, 20, then 30,
  // until a drawn card resets it.
  card->scoreToAdd = 10 * scoreMultiplier;
  ++scoreMultiplier;
  Place(card, shouldAnimate,
        {kPlayedOrientation, kPlayFlightSeconds, kPlaySpinSeconds, true, 1,
         &TripeaksCard::OnCardPlacementFromNoTrayTweenComplete});
}

void TripeaksSpare::AddCardFromExtraTray(TripeaksCard* card, bool shouldAnimate) {
  if (!card) return;
  scoreMultiplier = 1;
  Place(card, shouldAnimate,
        {kDrawnOrientation, kDrawFlightSeconds, kDrawTurnSeconds, false, 2,
         &TripeaksCard::OnCardPlacementFromExtraTrayTweenComplete});
}

}  // namespace game
