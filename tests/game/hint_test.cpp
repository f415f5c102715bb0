// The hint over hand-made positions: which move it picks, that it moves the focus
// there, and the beat it gives the card.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_fixture.h"
#include "game/hint_pulse.h"

using board_test::BoardTest;

namespace {

constexpr int kStock = -1;  // the top stock card
constexpr int kNone = -2;
constexpr int kGone = 0;    // a rank for a card taken off the tableau

class HintTest : public BoardTest {
 protected:
  game::TripeaksCard* CardAt(int index) {
    if (index == kStock) return stockTop();
    if (index == kNone) return nullptr;
    return tableau(size_t(index));
  }
};

TEST_F(HintTest, TheHintPrefersAnUncoveringPlayThenTheWinningLineThenTheStock) {
  // The small layout: card 0 lies under cards 1 and 2; card 3 lies apart.
  struct Case {
    const char* what;
    int waste;
    std::vector<int> ranks;  // cards 0 to 3; kGone: played before the position
    int lineNext;            // the card the winning line plays on this waste card; kNone: no line
    bool emptyStock;
    int expected;
  } cases[] = {
      {"two cards fit, neither uncovers: the first in the board's order", 5, {9, 6, 9, 4}, kNone, false, 1},
      {"two cards fit, neither uncovers: the one the line plays next", 5, {9, 6, 9, 4}, 3, false, 3},
      {"the last card over another beats the line's card", 5, {9, 6, kGone, 4}, 3, false, 1},
      {"the uncovering card is taken even after a card apart", 5, {9, 4, kGone, 6}, kNone, false, 1},
      {"kings and aces are neighbours", 1, {9, 9, 9, 13}, kNone, false, 3},
      {"nothing fits: the stock", 5, {9, 9, 9, 9}, kNone, false, kStock},
      {"a covered card that fits is no move: the stock", 5, {6, 9, 9, 9}, kNone, false, kStock},
      {"nothing fits and the stock is empty: no hint", 5, {9, 9, 9, 9}, kNone, true, kNone},
  };
  for (const Case& c : cases) {
    LoadBoard(board_test::SmallLayout());
    if (c.emptyStock)
      while (!extra()->cards.empty()) extra()->MoveTopMostToSpareCard(false);
    for (size_t k = 0; k < c.ranks.size(); ++k)
      if (c.ranks[k] == kGone) spare()->AddCard(tableau(k), false);
    for (size_t k = 0; k < c.ranks.size(); ++k)
      if (c.ranks[k] != kGone) SetRank(tableau(k), c.ranks[k]);
    SetWasteRank(c.waste);
    game()->usedSolverCardsArray.clear();
    if (c.lineNext != kNone) game()->usedSolverCardsArray = {eng::Ref(wasteTop()), eng::Ref(CardAt(c.lineNext))};
    e.Step();
    game()->HighlightCard(tableau(3)->location == game::TripeaksCard::IN_NO_TRAY ? tableau(3) : nullptr);
    game::TripeaksCard* const focusBefore = game()->cardInFocus.get();

    game::TripeaksCard* hinted = game()->ShowHint();
    EXPECT_EQ(hinted, CardAt(c.expected)) << c.what;
    // The focus goes where the hint points; with no hint it stays.
    EXPECT_EQ(game()->cardInFocus.get(), hinted ? hinted : focusBefore) << c.what;
  }
}

TEST_F(HintTest, TheHintedCardBeatsAndComesBackToItsSizeOrStopsWhenPlayed) {
  LoadBoard(board_test::SmallLayout());
  SetWasteRank(5);
  SetRank(tableau(1), 6);
  SetRank(tableau(2), 9);
  SetRank(tableau(3), 9);
  e.Step();
  game::TripeaksCard* card = tableau(1);
  const eng::Vec3 rest = card->transform().localScale();
  ASSERT_EQ(game()->ShowHint(), card);
  StepSeconds(game::HintPulse::kSeconds / game::HintPulse::kBeats / 2);
  EXPECT_GT(card->transform().localScale().x, rest.x * 1.05f) << "at the top of a beat the card is larger";
  StepSeconds(game::HintPulse::kSeconds);
  EXPECT_FLOAT_EQ(card->transform().localScale().x, rest.x) << "after the beats it rests at its own size";

  // A hint, and the card is played in the middle of a beat: it flies at its own size.
  ASSERT_EQ(game()->ShowHint(), card);
  StepSeconds(game::HintPulse::kSeconds / game::HintPulse::kBeats / 2);
  Click(card);
  e.Step();
  EXPECT_FLOAT_EQ(card->transform().localScale().x, rest.x);
  StepSeconds(2.2);
  EXPECT_EQ(wasteTop(), card);
}

}  // namespace
