// Winnable deals. The cards start blank and the solver plays the board for real,
// one move per frame behind the loader, giving each card a value that makes its
// move legal at the moment it plays it. Once the tableau is cleared the board is
// put back as dealt, the cards the line never touched get the values left over,
// and play begins: replaying the line wins the deal.
//
// Most deals never need the cards for it: while the board waits to deal, the same
// solver runs on a copy of the board (DealModel) from a copy of the deal's random
// source, and the dealt cards only play out its finished line. Should anything
// else draw from the source in between, the copy is dropped and the cards solve.
#include <algorithm>
#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "cards/card.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/tween/tween.h"
#include "game/deal_model.h"
#include "game/game_event_manager.h"
#include "game/tripeaks_card.h"
#include "game/tripeaks_extra.h"
#include "game/tripeaks_game.h"
#include "game/tripeaks_spare.h"
#include "progress/daily_deal.h"

namespace game {

namespace {

constexpr int kStepsPerAttempt = DealModel::kStepsPerAttempt;
constexpr int kValueTries = DealModel::kValueTries;
constexpr int kTriesPerCard = DealModel::kTriesPerCard;
constexpr int kCardPasses = DealModel::kCardPasses;
constexpr float kRestoreSeconds = 0.5f;

// A uniform roll from 0 to 99.
int Roll(const TripeaksGame* game) { return game->DealRandom().Range(0, 100); }

// A value the solver could have chosen for a tableau card: a neighbour of the
// waste card's rank, outside the first suit range.
bool FitsWaste(TripeaksGame* game, int value) {
  TripeaksSpare* spare = game->spareScript.get();
  TripeaksCard* top = spare ? spare->GetTopCard() : nullptr;
  return top && value >= 14 && TripeaksExtra::IsFailed(top->cardValue, TripeaksCard::RankOf(value));
}

bool OnTableauFreeUnused(const TripeaksCard* c) {
  return c && c->location == TripeaksCard::IN_NO_TRAY && c->isFree && !c->usedBySolver;
}

}  // namespace

// ---------------------------------------------------------------- the card

void TripeaksCard::RecordBeforeSolverState() {
  cardMovement->beforeSolverLocation = location;
  cardMovement->beforeSolverPosition = transform().position();
  cardMovement->beforeSolverRotation = transform().localEulerAngles();
}

void TripeaksCard::MoveToBeforeSolverState(bool shouldAnimate) {
  eng::GameObject* o = gameObject();
  eng::Tween::StopAll(o);
  const std::string& dealtAt = cardMovement->beforeSolverLocation;
  if (location == IN_SPARE_TRAY && dealtAt != IN_SPARE_TRAY)
    if (TripeaksSpare* spare = spareScript.get()) spare->RemoveCard(this);
  location = dealtAt;
  if (location == IN_EXTRA_TRAY) {
    if (TripeaksExtra* extra = extraScript.get()) extra->AddCardAfterSolver(this);
    CloseCard(false);
    return;
  }
  if (location != IN_NO_TRAY) return;
  if (shouldAnimate) {
    eng::Tween::Move(o, cardMovement->beforeSolverPosition, kRestoreSeconds);
    eng::Tween::Rotate(o, cardMovement->beforeSolverRotation, kRestoreSeconds);
    return;
  }
  transform().SetPosition(cardMovement->beforeSolverPosition);
  transform().SetLocalEulerAngles(cardMovement->beforeSolverRotation);
}

void TripeaksCard::HandleClickedForSolver() {
  TripeaksSpare* spare = spareScript.get();
  TripeaksExtra* extra = extraScript.get();
  if (location == IN_NO_TRAY) {
    TripeaksCard* top = spare ? spare->GetTopCard() : nullptr;
    if (isFree && extra && extra->canClick && top && TripeaksExtra::IsFailed(top->cardValue, cardValue))
      spare->AddCard(this, false);
  } else if (location == IN_EXTRA_TRAY && extra) {
    extra->MoveTopMostToSpareCard(false);
    extra->ArrangeCards();
  }
}

// ---------------------------------------------------------------- the piles

void TripeaksSpare::ResetBoardAfterSolverFailure() {
  // Top down, so the drawn cards go back onto the stock in their dealt order.
  const std::vector<eng::Ref<TripeaksCard>> pile = cards;
  for (size_t i = pile.size(); i-- > 1;) {
    if (TripeaksCard* c = pile[i].get()) {
      c->MoveToBeforeSolverState(false);
      c->usedBySolver = false;
    }
  }
  if (cards.size() > 1) cards.resize(1);
}

void TripeaksExtra::Solve() {
  TripeaksGame* game = gameScript.get();
  if (!game) return;
  if (game->IsSolved()) {
    game->StartGameAfterSolving();
    return;
  }
  eng::log::Debug("TripeaksExtra::Solve stock={}", cards.size());
  if (numberOfTimesSolveLoopHasBeenEntered > kStepsPerAttempt || cards.empty()) {
    ++numberOfTimesSolveHasBeenRestarted;
    game->ResetBoardAfterSolverFailure();
    numberOfTimesSolveLoopHasBeenEntered = 0;
  }
  ++numberOfTimesSolveLoopHasBeenEntered;
  GameEventManager::state = GameEventManager::GameStateSolving;

  TripeaksCard* card = game->GetUnblockedCardForSolver();
  if (!card) return;
  // The values the line holds do not change while values are drawn for this card.
  std::array<bool, 53> held{};
  for (const eng::Ref<TripeaksCard>& r : game->usedSolverCardsArray)
    if (const TripeaksCard* c = r.get(); c && c->unprocessedCardValue >= 0 && c->unprocessedCardValue <= 52)
      held[size_t(c->unprocessedCardValue)] = true;
  int value = 0;
  bool unique = false;
  for (int attempt = 1; attempt <= kValueTries; ++attempt) {
    value = card->location == TripeaksCard::IN_NO_TRAY ? game->GetSpareCardCompatibleValue()
                                                        : game->DealRandom().RangeInclusive(1, 52);
    unique = value < 0 || value > 52 || !held[size_t(value)];
    // A card whose values are all taken gives way to another choice; the value
    // just drawn still decides, now for the new card.
    if (attempt % kTriesPerCard == 0) card = game->GetUnblockedCardForSolver();
    // A draw's value that now lands on a tableau card may not fit the waste card;
    // played, it would stay on the tableau and the line would not win.
    if (unique && card && card->location == TripeaksCard::IN_NO_TRAY && !FitsWaste(game, value)) unique = false;
    if (unique || attempt == kValueTries) break;
    if (!card) return;
  }
  if (!unique || !card) return;

  card->SetCardValue(value);
  card->usedBySolver = true;
  game->usedSolverCardsArray.emplace_back(card);
  game->HighlightCard(card);
  card->HandleClickedForSolver();
}

// ---------------------------------------------------------------- the board

void TripeaksGame::ResetBoardAfterSolverFailure() {
  TripeaksSpare* spare = spareScript.get();
  if (spare) spare->ResetBoardAfterSolverFailure();
  // The cards put back cover others again, and the step that restarted goes on
  // to choose a card before the next frame's free tests.
  for (auto& r : cards)
    if (TripeaksCard* c = r.get()) c->DetermineIfCardIsFree();
  usedSolverCardsArray.clear();
  TripeaksCard* first = spare ? spare->GetTopCard() : nullptr;
  if (!first) {
    eng::log::Error("TripeaksGame::ResetBoardAfterSolverFailure the waste pile is empty; nothing to build a deal from");
    return;
  }
  first->SetCardValue(DealRandom().RangeInclusive(1, 52));
  usedSolverCardsArray.emplace_back(first);
}

void TripeaksGame::ContinueTryingToSolve() {
  if (TripeaksExtra* extra = extraScript.get()) extra->Solve();
}

void TripeaksGame::PlaybackSolver() {
  if (usedSolverCardsArray.size() < 2) return;
  TripeaksCard* c = usedSolverCardsArray[1].get();
  usedSolverCardsArray.erase(usedSolverCardsArray.begin() + 1);
  if (!c) return;
  eng::log::Debug("TripeaksGame::PlaybackSolver card={} value={}", c->gameObject()->name(), c->unprocessedCardValue);
  c->HandleClicked();
}

void TripeaksGame::HandleSolverDebugKey() {
  if (!DEBUG_SOLVER || !autoSolve) return;
  if (GameEventManager::state == GameEventManager::GameStateSolving)
    ContinueTryingToSolve();
  else
    PlaybackSolver();
}

bool TripeaksGame::IsSolved() const {
  if (cards.empty()) return false;
  return std::none_of(cards.begin(), cards.end(), [](const eng::Ref<TripeaksCard>& r) {
    const TripeaksCard* c = r.get();
    return c && c->location == TripeaksCard::IN_NO_TRAY && !c->usedBySolver;
  });
}

TripeaksCard* TripeaksGame::GetUnblockedCardForSolver() const {
  const TripeaksExtra* extra = extraScript.get();
  TripeaksCard* stockTop = extra ? extra->GetTopMostCard() : nullptr;
  const int stock = GetNumberOfExtraCards();
  const int free = GetNumberOfFreePyramidCards();

  // End game: the last free card nearly always goes, so the line does not draw
  // the stock dry with a card left to play.
  if (stock <= 4 && free == 1) {
    if (Roll(this) >= 96) return stockTop;
    for (auto& r : cards)
      if (OnTableauFreeUnused(r.get())) return r.get();
  }
  if (!(stock <= 20 && free > 2) && Roll(this) > 70) return stockTop;
  if (Roll(this) > 90) return stockTop;
  for (int pass = 0; pass < kCardPasses; ++pass)
    for (auto& r : cards)
      if (OnTableauFreeUnused(r.get()) && Roll(this) < 40) return r.get();
  return stockTop;
}

int TripeaksGame::GetSpareCardCompatibleValue() const {
  const TripeaksSpare* spare = spareScript.get();
  const TripeaksCard* top = spare ? spare->GetTopCard() : nullptr;
  const int a = top ? top->cardValue : 1;
  const int rank = DealModel::NeighbourRank(a, Roll(this) <= 50);
  // Never the first suit's range, so the ace to queen of hearts and the king of
  // spades are left for the stock and the first waste card.
  return rank + 13 * DealRandom().RangeInclusive(1, 3);
}

void TripeaksGame::StartGameAfterSolving() {
  ClearUndos();
  std::vector<TripeaksCard*> untouched;
  for (auto& r : cards) {
    TripeaksCard* c = r.get();
    if (!c) continue;
    const bool used = std::any_of(usedSolverCardsArray.begin(), usedSolverCardsArray.end(),
                                  [c](const eng::Ref<TripeaksCard>& u) { return u.get() == c; });
    if (!used) untouched.push_back(c);
  }
  std::vector<int> freeValues;
  for (int v = 1; v <= 52; ++v) freeValues.push_back(v);

  // Last played first, so the stock gets its cards back in dealt order.
  for (auto it = usedSolverCardsArray.rbegin(); it != usedSolverCardsArray.rend(); ++it) {
    TripeaksCard* c = it->get();
    if (!c) continue;
    freeValues.erase(std::remove(freeValues.begin(), freeValues.end(), c->unprocessedCardValue), freeValues.end());
    c->MoveToBeforeSolverState(false);
  }
  for (auto& r : usedSolverCardsArray) {
    TripeaksCard* c = r.get();
    if (!c) continue;
    c->DetermineIfCardIsFree();
    if (!c->isFree) c->CloseCard(false);
  }
  for (TripeaksCard* c : untouched) {
    if (freeValues.empty()) {
      eng::log::Error("TripeaksGame::StartGameAfterSolving no value left for {}", c->gameObject()->name());
      break;
    }
    const size_t k = size_t(DealRandom().Range(0, int(freeValues.size())));
    const int value = freeValues[k];
    freeValues.erase(freeValues.begin() + std::ptrdiff_t(k));
    c->SetCardValue(value);
    c->CloseCard(false);
  }

  TripeaksSpare* spare = spareScript.get();
  if (spare)
    if (TripeaksCard* top = spare->GetTopCard()) top->OpenCard(true);
  if (TripeaksExtra* extra = extraScript.get()) extra->ArrangeCards();

  GameEventManager::state = GameEventManager::GameStatePlaying;
  SetScore(0);
  if (spare) spare->scoreMultiplier = 1;
  gameStartTimeInSeconds = eng::Time::time();
  UnhighlightAllCards();
  HighlightCard(GetFirstFocusCard());

  std::vector<bool> held(53, false);
  for (auto& r : cards) {
    const TripeaksCard* c = r.get();
    if (!c) continue;
    const int v = c->unprocessedCardValue;
    if (v >= 0 && v <= 52 && held[size_t(v)]) {
      eng::log::Error("TripeaksGame::StartGameAfterSolving Duplicate value {}", v);
      return;
    }
    if (v >= 0 && v <= 52) held[size_t(v)] = true;
  }
  HideLoader();
  OnPlayBegins();
}

namespace {

using Clock = std::chrono::steady_clock;

Clock::time_point BudgetEnd(double seconds) {
  return Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
}

}  // namespace

// ---------------------------------------------------------------- ahead, on a copy

std::optional<DealModel::Board> TripeaksGame::ModelBoard(const std::vector<const TripeaksCard*>& tableau) const {
  // Each card's covers as its free test reads them.
  if (tableau.empty() || int(tableau.size()) > kMaxSolverTableauCards) return std::nullopt;
  DealModel::Board b;
  b.addedCards = 52 - int(tableau.size());
  b.namesFromDealSource = !isDailyDeal;
  for (const TripeaksCard* c : tableau) {
    std::vector<int>& covers = b.covers.emplace_back();
    bool forGood = false;
    for (const std::string& name : c->nameOfCardsCoveringThisCard) {
      if (name.empty()) continue;
      const eng::GameObject* o = engine().Find(name);
      if (!o) continue;
      const TripeaksCard* over = o->GetComponent<TripeaksCard>();
      const auto at = std::find(tableau.begin(), tableau.end(), over);
      if (over && at != tableau.end())
        covers.push_back(int(at - tableau.begin()));
      else if (!over || over->location == TripeaksCard::IN_NO_TRAY)
        forGood = true;
    }
    b.coveredForGood.push_back(forGood);
  }
  return b;
}

void TripeaksGame::PlanDealModel() {
  if (!dealModelPlanned_) {
    // Once, on the board's first frame, when every card has found its covers;
    // only for the deals the solver builds, at more than a step a frame.
    dealModelPlanned_ = true;
    if (!autoSolve || DEBUG_SOLVER || solverBudgetSeconds <= 0 || IsRandomDealSelected() || pendingResume_ ||
        !replayValues_.empty())
      return;
    // The tableau as the deal will list it (Shuffle).
    dealModelTableau_.clear();
    for (const TripeaksCard* c : engine().FindObjectsOfType<TripeaksCard>()) dealModelTableau_.push_back(c);
    std::optional<DealModel::Board> board = ModelBoard(dealModelTableau_);
    if (!board) return;
    const eng::RandomSource source =
        isDailyDeal ? eng::RandomSource(progress::DailyDeal::SeedOf(dailyDate)) : engine().random();
    dealModel_ = std::make_unique<DealModel>(std::move(*board), source);
  }
  if (dealModel_ && !dealModel_->solved()) StepDealModelWithinBudget();
}

bool TripeaksGame::StepDealModelWithinBudget() {
  const Clock::time_point from = Clock::now(), until = BudgetEnd(solverBudgetSeconds);
  bool solved = false;
  while (!(solved = dealModel_->Step()) && Clock::now() < until) {
  }
  solvedAheadSeconds += std::chrono::duration<double>(Clock::now() - from).count();
  return solved;
}

bool TripeaksGame::DealModelFitsTheDeal() const {
  const DealModel& m = *dealModel_;
  const TripeaksExtra* extra = extraScript.get();
  const TripeaksSpare* spare = spareScript.get();
  const int tableau = int(m.board().covers.size());
  if (!extra || !spare || !extra->canClick || int(cards.size()) != tableau + m.board().addedCards) return false;
  if (initialNumberOfPyramidCards != tableau || !(DealRandom() == m.sourceAtStart())) return false;
  // The stock and the waste pile as the model laid them out.
  if (spare->cards.size() != 1 || spare->cards.front().get() != cards[size_t(tableau)].get()) return false;
  if (extra->cards.size() != cards.size() - size_t(tableau) - 1) return false;
  for (size_t i = 0; i < extra->cards.size(); ++i)
    if (extra->cards[i].get() != cards[size_t(tableau) + 1 + i].get()) return false;
  std::vector<const TripeaksCard*> dealt;
  for (size_t i = 0; i < size_t(tableau); ++i) dealt.push_back(cards[i].get());
  if (dealt != dealModelTableau_) return false;
  std::optional<DealModel::Board> now = ModelBoard(dealt);
  return now && *now == m.board();
}

void TripeaksGame::PlayDealModelLine() {
  const DealModel& m = *dealModel_;
  TripeaksExtra* extra = extraScript.get();
  // As the solver plays its line, without its choices: each card gets its value
  // and goes to the waste pile.
  usedSolverCardsArray.clear();
  for (size_t k = 0; k < m.line().size(); ++k) {
    TripeaksCard* c = cards[size_t(m.line()[k])].get();
    c->SetCardValue(m.ValueOf(m.line()[k]));
    usedSolverCardsArray.emplace_back(c);
    if (k == 0) continue;
    c->DetermineIfCardIsFree();
    c->usedBySolver = true;
    HighlightCard(c);
    c->HandleClickedForSolver();
    if (c->location != TripeaksCard::IN_SPARE_TRAY)
      eng::log::Error("TripeaksGame::PlayDealModelLine {} did not reach the waste pile", c->gameObject()->name());
  }
  extra->numberOfTimesSolveLoopHasBeenEntered = m.steps();
  extra->numberOfTimesSolveHasBeenRestarted = m.restarts();
  DealRandom() = m.source();
  dealtFromModel = true;
  dealModel_.reset();
  StartGameAfterSolving();
}

void TripeaksGame::SolveWithinBudget() {
  TripeaksExtra* extra = extraScript.get();
  if (!extra) return;
  if (dealModel_ && !dealModelChecked_) {
    dealModelChecked_ = true;
    // Something drew from the deal's source in between, or the board is not the
    // one planned: the solver plays the cards itself.
    if (!DealModelFitsTheDeal()) {
      eng::log::Debug("TripeaksGame: the deal is not the one solved ahead; solving it on the cards");
      dealModel_.reset();
    }
  }
  if (dealModel_) {
    if (StepDealModelWithinBudget()) PlayDealModelLine();
    return;
  }
  const Clock::time_point until = BudgetEnd(solverBudgetSeconds);
  for (;;) {
    extra->Solve();
    if (GameEventManager::state != GameEventManager::GameStateSolving || !autoSolve || DEBUG_SOLVER) return;
    if (Clock::now() >= until) return;
    // The next step's decisions read the free flags only; the faces follow them at
    // the end of the frame, as they would have every frame.
    UpdateFreeFlags();
  }
}

void TripeaksGame::RebuildCardMeshes() {
  holdCardMeshes = false;
  for (auto& r : cards)
    if (TripeaksCard* c = r.get())
      if (cards::Card* mesh = c->proceduralCard.get(); mesh && mesh->Definition) mesh->Rebuild();
}

bool TripeaksGame::WantsFastFrames() const {
  return GameEventManager::state == GameEventManager::GameStateSolving && autoSolve && !DEBUG_SOLVER;
}

}  // namespace game
