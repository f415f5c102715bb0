// Every rule here is the board's solver's (tripeaks_solver.cpp) step for step, on
// numbers instead of cards: the same draws in the same order, so that the line
// it finds is the one the board would have found.
#include "game/deal_model.h"

#include <algorithm>
#include <array>

#include "game/tripeaks_card.h"
#include "game/tripeaks_extra.h"

namespace game {

DealModel::DealModel(Board board, const eng::RandomSource& source)
    : board_(std::move(board)), source_(source), tableau_(int(board_.covers.size())) {
  // The shuffle's permutation: drawn, then dropped for the solver's values.
  std::array<bool, 53> held{};
  // Draws until 52 different values have come up. A repeated value is drawn again but still uses
  // up a draw, so the source ends where the board's shuffle leaves it.
  for (int dealt = 0; dealt < 52;) {
    const int v = source_.RangeInclusive(1, 52);
    if (held[size_t(v)]) continue;
    held[size_t(v)] = true;
    ++dealt;
  }
  // Each card the deal adds draws its name (a name some object has already is
  // drawn again; the board then finds the source elsewhere and solves itself).
  if (board_.namesFromDealSource)
    for (int i = 0; i < board_.addedCards; ++i) source_.RangeInclusive(0, TripeaksCard::kLargestNameNumber);

  const size_t n = size_t(tableau_ + board_.addedCards);
  place_.assign(n, Place::Tableau);
  values_.assign(n, 0);
  used_.assign(n, false);
  for (int c = tableau_; c < int(n); ++c) {
    // With 28 tableau cards and 24 added ones, card 28 starts the waste pile and cards 29 to 51
    // form the stock, 29 on top.
    place_[size_t(c)] = c == tableau_ ? Place::Waste : Place::Stock;
    if (c == tableau_)
      waste_.push_back(c);
    else
      stock_.push_back(c);
  }
  // StartAttempt puts cards back by this copy, so it must be taken first. This first call has
  // nothing to put back and only draws the first waste card's value.
  dealtPlace_ = place_;
  StartAttempt();
  sourceAtStart_ = source_;
}

bool DealModel::IsFree(int card) const {
  if (board_.coveredForGood[size_t(card)]) return false;
  for (int over : board_.covers[size_t(card)])
    if (place_[size_t(over)] == Place::Tableau) return false;
  return true;
}

// A board without cards never counts as solved, so an empty model cannot report a finished line.
bool DealModel::IsSolved() const {
  if (place_.empty()) return false;
  for (int c = 0; c < tableau_; ++c)
    if (place_[size_t(c)] == Place::Tableau && !used_[size_t(c)]) return false;
  return true;
}

// Picks a free tableau card or the stock's top, or -1 when the stock is empty and no card was
// picked. Each roll advances the source, so the order of the tests and their short circuits are
// part of the result.
int DealModel::UnblockedCard() {
  const int stockTop = stock_.empty() ? -1 : stock_.front();
  const int stock = int(stock_.size());
  int free = 0;
  for (int c = 0; c < tableau_; ++c) free += place_[size_t(c)] == Place::Tableau && IsFree(c);
  auto freeUnused = [&](int c) { return place_[size_t(c)] == Place::Tableau && IsFree(c) && !used_[size_t(c)]; };

  if (stock <= 4 && free == 1) {
    if (Roll() >= 96) return stockTop;
    for (int c = 0; c < tableau_; ++c)
      if (freeUnused(c)) return c;
  }
  // With 20 or fewer stock cards and more than two free ones, the first roll is not made at all.
  // Reordering this condition would shift each later draw.
  if (!(stock <= 20 && free > 2) && Roll() > 70) return stockTop;
  if (Roll() > 90) return stockTop;
  // Only a free, unused card costs a roll. With no such card the passes draw nothing and the
  // stock's top is returned.
  for (int pass = 0; pass < kCardPasses; ++pass)
    for (int c = 0; c < tableau_; ++c)
      if (freeUnused(c) && Roll() < 40) return c;
  return stockTop;
}

// Gives a value from 14 to 52 whose rank is next to the waste top's. Rank 12 going lower gives 11,
// and a drawn 2 makes it 11 + 26 = 37. An empty waste counts as an ace.
int DealModel::CompatibleValue() {
  const int a = waste_.empty() ? 1 : TripeaksCard::RankOf(values_[size_t(waste_.back())]);
  const int rank = NeighbourRank(a, Roll() <= 50);
  return rank + 13 * source_.RangeInclusive(1, 3);
}

int DealModel::NeighbourRank(int rank, bool lower) {
  if (rank == 1) return lower ? 13 : 2;
  if (rank == 13) return lower ? 12 : 1;
  return lower ? rank - 1 : rank + 1;
}

bool DealModel::FitsWaste(int value) const {
  return !waste_.empty() && value >= 14 &&
         TripeaksExtra::IsFailed(TripeaksCard::RankOf(values_[size_t(waste_.back())]), TripeaksCard::RankOf(value));
}

// A tableau card that is covered or does not fit stays where it is. For a stock card the top is
// what moves, which in Step is the same card.
void DealModel::Play(int card) {
  if (place_[size_t(card)] == Place::Tableau) {
    if (IsFree(card) && !waste_.empty() &&
        TripeaksExtra::IsFailed(TripeaksCard::RankOf(values_[size_t(waste_.back())]),
                                TripeaksCard::RankOf(values_[size_t(card)]))) {
      place_[size_t(card)] = Place::Waste;
      waste_.push_back(card);
    }
  } else if (place_[size_t(card)] == Place::Stock && !stock_.empty()) {
    const int top = stock_.front();
    stock_.pop_front();
    place_[size_t(top)] = Place::Waste;
    waste_.push_back(top);
  }
}

void DealModel::StartAttempt() {
  // Top down, so the drawn cards go back onto the stock in their dealt order.
  for (size_t i = waste_.size(); i-- > 1;) {
    // If 29 and then 30 were drawn, 30 goes back first and 29 on top of it. The first waste card,
    // at index 0, stays and gets a new value below.
    const int c = waste_[i];
    place_[size_t(c)] = dealtPlace_[size_t(c)];
    if (place_[size_t(c)] == Place::Stock) stock_.push_front(c);
    used_[size_t(c)] = false;
  }
  if (waste_.size() > 1) waste_.erase(waste_.begin() + 1, waste_.end());
  line_.clear();
  if (waste_.empty()) return;
  values_[size_t(waste_.back())] = source_.RangeInclusive(1, 52);
  line_.push_back(waste_.back());
}

bool DealModel::Step() {
  if (solved_) return true;
  if (IsSolved()) return solved_ = true;
  // Tested after IsSolved, so a line that clears the tableau with the last stock card still
  // counts. The source is not rewound, so the next attempt makes different draws.
  if (steps_ > kStepsPerAttempt || stock_.empty()) {
    ++restarts_;
    StartAttempt();
    steps_ = 0;
  }
  ++steps_;

  int card = UnblockedCard();
  if (card < 0) return false;
  // Marks the values already given out on this line, as no value may appear twice in the deal.
  // Values left from an earlier attempt do not count.
  std::array<bool, 53> held{};
  for (int c : line_)
    if (values_[size_t(c)] >= 0 && values_[size_t(c)] <= 52) held[size_t(values_[size_t(c)])] = true;
  int value = 0;
  bool unique = false;
  for (int attempt = 1; attempt <= kValueTries; ++attempt) {
    value = place_[size_t(card)] == Place::Tableau ? CompatibleValue() : source_.RangeInclusive(1, 52);
    unique = value < 0 || value > 52 || !held[size_t(value)];
    if (attempt % kTriesPerCard == 0) card = UnblockedCard();
    // The card may just have been chosen afresh, while the value was drawn for the one before it.
    // A value from a stock draw must therefore still fit the waste before a tableau card takes it.
    if (unique && card >= 0 && place_[size_t(card)] == Place::Tableau && !FitsWaste(value)) unique = false;
    if (unique || attempt == kValueTries) break;
    if (card < 0) return false;
  }
  if (!unique || card < 0) return false;

  // The value is set before Play, which compares the card's rank with the waste top's.
  values_[size_t(card)] = value;
  used_[size_t(card)] = true;
  line_.push_back(card);
  Play(card);
  return false;
}

}  // namespace game
