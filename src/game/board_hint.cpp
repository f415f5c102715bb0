// The hint: the best next move by the board's own rule. A free tableau card that
// fits the waste pile's top card, preferring one whose play uncovers a card, then
// the one the winning line played on this waste card (a winnable deal's line);
// the stock when no card fits; nothing when the stock is empty too.
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/game_event_manager.h"
#include "game/hint_pulse.h"
#include "game/tripeaks_card.h"
#include "game/tripeaks_extra.h"
#include "game/tripeaks_game.h"
#include "game/tripeaks_spare.h"

namespace game {

namespace {

// Some card on the tableau lies under this one and under nothing else there.
bool Uncovers(const std::vector<eng::Ref<TripeaksCard>>& cards, const TripeaksCard* card) {
  eng::Engine& e = eng::Engine::Get();
  for (auto& r : cards) {
    const TripeaksCard* under = r.get();
    if (!under || under == card || under->location != TripeaksCard::IN_NO_TRAY || under->isFree) continue;
    bool byCard = false, byOther = false;
    for (const std::string& name : under->CoveringCardNames()) {
      eng::GameObject* o = e.Find(name);
      const TripeaksCard* over = o ? o->GetComponent<TripeaksCard>() : nullptr;
      if (!over || over->location != TripeaksCard::IN_NO_TRAY) continue;
      (over == card ? byCard : byOther) = true;
    }
    if (byCard && !byOther) return true;
  }
  return false;
}

// The winning line played this card straight onto the waste pile's top card.
bool FollowsOnTheLine(const std::vector<eng::Ref<TripeaksCard>>& line, const TripeaksCard* card,
                      const TripeaksCard* wasteTop) {
  for (size_t i = 1; i < line.size(); ++i)
    if (line[i].get() == card) return line[i - 1].get() == wasteTop;
  return false;
}

}  // namespace

TripeaksCard* TripeaksGame::GetHintCard() const {
  const TripeaksSpare* spare = spareScript.get();
  const TripeaksCard* top = spare ? spare->GetTopCard() : nullptr;
  TripeaksCard* best = nullptr;
  int bestWorth = -1;
  if (top) {
    for (auto& r : cards) {
      TripeaksCard* c = r.get();
      if (!c || c->location != TripeaksCard::IN_NO_TRAY || !c->isFree ||
          !TripeaksExtra::IsFailed(top->cardValue, c->cardValue))
        continue;
      const int worth = (Uncovers(cards, c) ? 2 : 0) + (FollowsOnTheLine(usedSolverCardsArray, c, top) ? 1 : 0);
      if (worth > bestWorth) {
        best = c;
        bestWorth = worth;
      }
    }
  }
  if (best) return best;
  const TripeaksExtra* extra = extraScript.get();
  return extra ? extra->GetTopMostCard() : nullptr;
}

TripeaksCard* TripeaksGame::ShowHint() {
  if (GameEventManager::state != GameEventManager::GameStatePlaying) return nullptr;
  // The free flags of this frame, not those of the cards' last turn.
  UpdateFreeFlags();
  TripeaksCard* card = GetHintCard();
  if (!card) {
    eng::log::Info("TripeaksGame::ShowHint no card fits and the stock is empty: no hint to give");
    return nullptr;
  }
  SetCardInFocus(card);
  HintPulse::Begin(card);
  return card;
}

}  // namespace game
