/*
 * Keeps the stock as an ordered list and fans its cards out beside the pile. Dealt cards join at
 * the back, draws leave from the front, and undo and the solver put cards back at the front, so
 * the drawing order is restored. After a change the list is laid out again from PlaceOf, either
 * gliding or at once; the solver's return skips this and drops the card on the pile.
 */
#include "game/tripeaks_extra.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tween.h"
#include "game/board_sounds.h"
#include "game/card_pace.h"
#include "game/tripeaks_card.h"
#include "game/tripeaks_game.h"
#include "game/tripeaks_spare.h"

namespace game {

void TripeaksExtra::Awake() {
  eng::Engine& e = eng::Engine::Get();
  if (eng::GameObject* g = e.Find("tgame")) gameScript = g->GetComponent<TripeaksGame>();
  if (eng::GameObject* s = e.Find("tspare")) spareScript = s->GetComponent<TripeaksSpare>();
  if (eng::GameObject* table = e.Find("Table")) gameObject()->SetParent(table);
}

void TripeaksExtra::Start() { canClick = true; }

void TripeaksExtra::AddCard(TripeaksCard* card) {
  if (!card) return;
  cards.emplace_back(card);
  card->CloseCard(false);
  card->location = TripeaksCard::IN_EXTRA_TRAY;
  ArrangeCards();
}

void TripeaksExtra::ArrangeCards() {
  for (size_t i = 0; i < cards.size(); ++i) {
    TripeaksCard* c = cards[i].get();
    if (!c) continue;
    eng::Tween::StopAll(c->gameObject());
    eng::Tween::Move(c->gameObject(), PlaceOf(i), CardPace::Seconds(kArrangeSeconds));
  }
}

void TripeaksExtra::ArrangeCardsAtOnce() {
  for (size_t i = 0; i < cards.size(); ++i) {
    TripeaksCard* c = cards[i].get();
    if (!c) continue;
    // Ends a glide still under way, which would otherwise pull the card off the place set next.
    eng::Tween::StopAll(c->gameObject());
    c->transform().SetPosition(PlaceOf(i));
  }
}

// Cards further down the stock lie further left and further back: index 3 is 1.2 left of the pile
// and 3.15 behind it.
eng::Vec3 TripeaksExtra::PlaceOf(size_t index) const {
  const eng::Vec3 p = transform().position();
  const float fi = float(index);
  return {p.x - kFanStep * fi, p.y, p.z + 3 + 0.05f * fi};
}

TripeaksCard* TripeaksExtra::GetTopMostCard() const { return cards.empty() ? nullptr : cards.front().get(); }

void TripeaksExtra::HandleClicked() {
  board_sounds::ExtraCardClicked();
  MoveTopMostToSpareCard(true);
  // With the front card gone every index drops by one, so the remaining cards each move up a
  // place.
  ArrangeCards();
}

void TripeaksExtra::MoveTopMostToSpareCard(bool shouldAnimate) {
  if (cards.empty()) return;
  TripeaksCard* top = cards.front().get();
  if (TripeaksSpare* spare = spareScript.get(); spare && top) spare->AddCardFromExtraTray(top, shouldAnimate);
  cards.erase(cards.begin());
  // A draw costs one point, except while the solver plays, when AddScore ignores it.
  if (TripeaksGame* game = gameScript.get()) game->AddScore(-1);
}

// Changes only the list and the places; the card's location and face are left as they are.
void TripeaksExtra::AddCardAfterUndo(TripeaksCard* card) {
  if (!card) return;
  cards.insert(cards.begin(), eng::Ref<TripeaksCard>(card));
  ArrangeCards();
}

void TripeaksExtra::AddCardAfterSolver(TripeaksCard* card) {
  if (!card) return;
  cards.insert(cards.begin(), eng::Ref<TripeaksCard>(card));
  card->transform().SetPosition(transform().position());
}

// Neighbouring ranks fit in both directions, and king and ace join up: 4 and 5 fit, 13 and 1 fit,
// 5 and 5 do not.
bool TripeaksExtra::IsFailed(int a, int b) {
  if (b == a + 1 || b == a - 1) return true;
  return (a == 1 && b == 13) || (a == 13 && b == 1);
}

// GCC 12 reports a memcpy overlap inside std::string here that cannot happen (its
// bug 105651, short strings built from literals); the silencing ends below.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
// Writes each card as rank/raw value from the top down, so an ace with value 14 shows as 1/14.
void TripeaksExtra::TraceCards() const {
  std::string text;
  for (auto& r : cards)
    if (TripeaksCard* c = r.get()) text += " " + std::to_string(c->cardValue) + "/" + std::to_string(c->unprocessedCardValue);
  eng::log::Debug("TripeaksExtra::TraceCards count={}{}", cards.size(), text);
}

}  // namespace game
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic pop
#endif
