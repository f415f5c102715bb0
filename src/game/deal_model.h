#pragma once
#include <deque>
#include <vector>

#include "engine/core/random.h"

namespace game {

// The winnable-deal solver played on a copy of the board: the same choices and
// the same draws, from a copy of the deal's random source, with no card on the
// table touched. The board starts it while it waits to deal, and once it deals
// only plays out the finished line (TripeaksGame::SolveWithinBudget).
//
// Cards are numbered as the board lists them: the tableau first, then the cards
// the deal adds for the stock, in the order it makes them; the first of those is
// turned onto the waste pile as the deal's first waste card.
class DealModel {
 public:
  // The solver's rules, for the board's own solver too. An attempt that has not
  // cleared the tableau after kStepsPerAttempt steps is stuck; a step tries
  // kValueTries values for its card and chooses the card afresh every
  // kTriesPerCard tries; a tableau card is looked for in kCardPasses passes.
  static constexpr int kStepsPerAttempt = 1000;
  static constexpr int kValueTries = 200;
  static constexpr int kTriesPerCard = 50;
  static constexpr int kCardPasses = 500;

  // The rank one below (or above) `rank`; kings and aces are neighbours.
  static int NeighbourRank(int rank, bool lower);

  struct Board {
    // For each tableau card, the tableau cards whose leaving frees it.
    std::vector<std::vector<int>> covers;
    // Something that never leaves lies over the card: it is never free.
    std::vector<bool> coveredForGood;
    // The cards the deal adds after the tableau.
    int addedCards = 0;
    // Each added card draws its name from the deal's source (the worlds' deals,
    // which draw from the engine's source; the daily deal has one of its own).
    bool namesFromDealSource = true;
    bool operator==(const Board&) const = default;
  };

  // `source` as the deal will find it: the model makes the shuffle's draws, the
  // added cards' names and the first waste card's value from it first.
  DealModel(Board board, const eng::RandomSource& source);

  // One solver step; true once the tableau is cleared, and from then on.
  bool Step();
  bool solved() const { return solved_; }

  const Board& board() const { return board_; }
  // The source when the board's own solver would take its first step, and now.
  const eng::RandomSource& sourceAtStart() const { return sourceAtStart_; }
  const eng::RandomSource& source() const { return source_; }
  // The solver's line: the first waste card, then every card in the order played.
  const std::vector<int>& line() const { return line_; }
  int ValueOf(int card) const { return values_[size_t(card)]; }
  int steps() const { return steps_; }
  int restarts() const { return restarts_; }

 private:
  enum class Place { Tableau, Stock, Waste };
  bool IsFree(int card) const;
  bool IsSolved() const;
  int Roll() { return source_.Range(0, 100); }
  int UnblockedCard();
  int CompatibleValue();
  bool FitsWaste(int value) const;
  void Play(int card);
  void StartAttempt();

  Board board_;
  eng::RandomSource source_, sourceAtStart_;
  int tableau_ = 0;
  std::vector<Place> place_, dealtPlace_;
  std::vector<int> values_;
  std::vector<bool> used_;
  std::deque<int> stock_;   // the top first
  std::vector<int> waste_;  // the top last
  std::vector<int> line_;
  int steps_ = 0, restarts_ = 0;
  bool solved_ = false;
};

}  // namespace game
