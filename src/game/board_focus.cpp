// The keyboard and controller focus on the board: which card is focused, where
// each direction takes it, confirming it, and where the focus goes after moves
// and undo.
#include <cmath>

#include <fmt/format.h>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/text_mesh.h"
#include "game/board_sounds.h"
#include "game/tripeaks_card.h"
#include "game/tripeaks_extra.h"
#include "game/tripeaks_game.h"
#include "layout/util.h"
#include "ui/navigation_axes.h"
#include "ui/visible_dialog.h"

namespace game {

namespace {

bool IsFreeOnTableau(const TripeaksCard* c) { return c->location == TripeaksCard::IN_NO_TRAY && c->isFree; }

eng::Vec2 ScreenPosition(const TripeaksCard* c) { return c->transform().position().xy(); }

// Keeps the nearest (or the farthest) of the cards offered; the first one offered
// is always taken, later ones only when strictly nearer (farther).
class Pick {
 public:
  Pick(eng::Vec2 from, bool farthest) : from_(from), farthest_(farthest) {}
  // A sticky card, once the best, is kept whatever comes after it.
  void Offer(TripeaksCard* c, bool sticky = false) {
    if (locked_) return;
    const float d = eng::Vec2::Distance(ScreenPosition(c), from_);
    if (best_ && !(farthest_ ? d > distance_ : d < distance_)) return;
    best_ = c;
    distance_ = d;
    locked_ = sticky;
  }
  TripeaksCard* best() const { return best_; }

 private:
  eng::Vec2 from_;
  bool farthest_;
  TripeaksCard* best_ = nullptr;
  float distance_ = 0;
  bool locked_ = false;
};

}  // namespace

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

namespace {

// Up (way +1) or down (way -1): the nearest free card or top stock card beyond the
// focus that way, else the farthest one on the other side. Going up, the top stock
// card keeps its place once it is the nearest; going down, the wrap-around takes the
// top stock card wherever it lies.
TripeaksCard* VerticalSearch(const std::vector<eng::Ref<TripeaksCard>>& cards, const TripeaksCard* focus,
                             const TripeaksCard* stockTop, float way) {
  if (!focus) return nullptr;
  const bool up = way > 0;
  const eng::Vec2 f = ScreenPosition(focus);
  Pick nearest(f, false);
  for (auto& r : cards) {
    TripeaksCard* c = r.get();
    if (!c || !(IsFreeOnTableau(c) || c == stockTop)) continue;
    if ((ScreenPosition(c).y - f.y) * way > 0) nearest.Offer(c, up && c == stockTop);
  }
  if (nearest.best()) return nearest.best();
  Pick farthest(f, true);
  for (auto& r : cards) {
    TripeaksCard* c = r.get();
    if (!c || !(IsFreeOnTableau(c) || c == stockTop)) continue;
    if ((ScreenPosition(c).y - f.y) * way < 0 || (!up && c == stockTop)) farthest.Offer(c);
  }
  return farthest.best();
}

}  // namespace

// With nothing focused every search finds nothing, so the focus stays empty.
TripeaksCard* TripeaksGame::GetClosetCardOnUpArrow() const {
  const TripeaksExtra* extra = extraScript.get();
  return VerticalSearch(cards, cardInFocus.get(), extra ? extra->GetTopMostCard() : nullptr, 1);
}

TripeaksCard* TripeaksGame::GetClosetCardOnDownArrow() const {
  const TripeaksExtra* extra = extraScript.get();
  return VerticalSearch(cards, cardInFocus.get(), extra ? extra->GetTopMostCard() : nullptr, -1);
}

namespace {

// Left (side -1) or right (side +1): the nearest free card on that side, else the
// farthest on the other, else the top stock card.
TripeaksCard* SideSearch(const std::vector<eng::Ref<TripeaksCard>>& cards, const TripeaksCard* focus,
                         TripeaksCard* stockTop, float side) {
  if (!focus) return nullptr;
  const eng::Vec2 f = ScreenPosition(focus);
  Pick nearest(f, false);
  Pick farthest(f, true);
  for (auto& r : cards) {
    TripeaksCard* c = r.get();
    if (!c || !IsFreeOnTableau(c)) continue;
    const float dx = (ScreenPosition(c).x - f.x) * side;
    if (dx > 0) nearest.Offer(c);
  }
  if (nearest.best()) return nearest.best();
  for (auto& r : cards) {
    TripeaksCard* c = r.get();
    if (!c || !IsFreeOnTableau(c)) continue;
    const float dx = (ScreenPosition(c).x - f.x) * side;
    if (dx < 0) farthest.Offer(c);
  }
  return farthest.best() ? farthest.best() : stockTop;
}

}  // namespace

TripeaksCard* TripeaksGame::GetClosetCardOnLeftArrow() const {
  const TripeaksExtra* extra = extraScript.get();
  return SideSearch(cards, cardInFocus.get(), extra ? extra->GetTopMostCard() : nullptr, -1);
}

TripeaksCard* TripeaksGame::GetClosetCardOnRightArrow() const {
  const TripeaksExtra* extra = extraScript.get();
  return SideSearch(cards, cardInFocus.get(), extra ? extra->GetTopMostCard() : nullptr, 1);
}

void TripeaksGame::HandleNonTouchInput() {
  // Nothing is played under a dialog, nor while the clock is stopped (the pause
  // key): a card's flight would hang in the air.
  if (ui::VisibleDialog::isDialogVisible || eng::Time::timeScale() == 0) return;
  if (layout::Util::isTouchDetected) {
    if (!isTouchInputDetected) {
      isTouchInputDetected = true;
      UnhighlightAllCards();
    }
    focusHiddenByTouch_ = true;
    return;
  }
  if (focusHiddenByTouch_) {
    // The arrow that ends touch mode shows where the focus is; the next one moves it.
    focusHiddenByTouch_ = false;
    if (TripeaksCard* focus = cardInFocus.get()) HighlightCard(focus);
    lastJoystickMoveTime = eng::Time::timeSinceLevelLoad();
    return;
  }
  using eng::InputQuery;
  const ui::NavigationAxes push = ui::NavigationAxes::Read();
  float h = push.x;
  float v = push.y;
  const float now = eng::Time::timeSinceLevelLoad();
  if (eng::TextMesh* t = hTextMesh.get()) t->text = fmt::format("H={} V={} DT={}", h, v, now - lastJoystickMoveTime);
  // A held stick or key moves the focus at a walking pace, not every frame.
  if (now - lastJoystickMoveTime < kJoystickRepeatSeconds) return;

  previousXAxisValue = h;
  previousYAxisValue = v;
  if (std::fabs(h) > std::fabs(v))
    v = 0;
  else if (std::fabs(h) < std::fabs(v))
    h = 0;

  if (InputQuery::GetKeyDown(eng::Key::UpArrow) || v > kStickThreshold) {
    SetCardInFocus(GetClosetCardOnUpArrow());
    board_sounds::JoystickNav();
    lastJoystickMoveTime = now;
  }
  if (InputQuery::GetKeyDown(eng::Key::DownArrow) || v < -kStickThreshold) {
    SetCardInFocus(GetClosetCardOnDownArrow());
    board_sounds::JoystickNav();
    lastJoystickMoveTime = now;
  }
  if (InputQuery::GetKeyDown(eng::Key::LeftArrow) || h < -kStickThreshold) {
    SetCardInFocus(GetClosetCardOnLeftArrow());
    lastJoystickMoveTime = now;
  } else if (InputQuery::GetKeyDown(eng::Key::RightArrow) || h > kStickThreshold) {
    SetCardInFocus(GetClosetCardOnRightArrow());
    lastJoystickMoveTime = now;
  }

  if (InputQuery::GetButtonDown("JoystickButtonClick") || InputQuery::GetKeyDown(eng::Key::Return) ||
      InputQuery::GetKeyDown(eng::Key::KeypadEnter) || InputQuery::GetKeyDown(eng::Key::JoystickButton0)) {
    lastJoystickMoveTime = now;
    if (ui::VisibleDialog::isDialogVisible) return;
    board_sounds::CardClicked();
    if (TripeaksCard* focus = cardInFocus.get()) focus->HandleClicked();
  }
}

}  // namespace game
