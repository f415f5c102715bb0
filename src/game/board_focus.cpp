// The keyboard and controller focus on the board: which card is focused and where
// the focus goes after moves and undo.
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "game/board_sounds.h"
#include "game/tripeaks_card.h"
#include "game/tripeaks_game.h"

void TripeaksGame::HighlightCard(TripeaksCard* card) {
  UnhighlightAllCards();
  cardInFocus = card;
  if (card) card->Highlight(true);
}

void TripeaksGame::SetCardInFocus(TripeaksCard* card) {
  if (!card) return;
  board_sounds::JoystickNav();
  cardInFocus = card;
  UnhighlightAllCards();
  card->Highlight(true);
}

void TripeaksGame::UnhighlightAllCards() {
  for (auto& r : cards)
    if (TripeaksCard* c = r.get()) c->Highlight(false);
}

TripeaksCard* TripeaksGame::GetFirstFocusCard() const {
  eng::Vec2 anchor{0, 0};
  if (eng::GameObject* a = eng::Engine::Get().Find("Anchor")) anchor = a->transform().position().xy();
  TripeaksCard* best = nullptr;
  float bestDistance = 0;
  for (auto& r : cards) {
    TripeaksCard* c = r.get();
    if (!c || c->location != TripeaksCard::IN_NO_TRAY || !c->isFree) continue;
    const float d = eng::Vec2::Distance(c->transform().position().xy(), anchor);
    if (!best || d < bestDistance) {
      best = c;
      bestDistance = d;
    }
  }
  return best;
}

void TripeaksGame::PickNextHighlight() {
  if (TripeaksCard* focus = cardInFocus.get(); focus && focus->location != TripeaksCard::IN_SPARE_TRAY) return;
  UnhighlightAllCards();
  cardInFocus = GetFirstFocusCard();
  if (TripeaksCard* focus = cardInFocus.get()) focus->Highlight(true);
}
