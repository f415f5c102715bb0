// The rules of play on a small board: move rule, streak scoring, draws, undo
// prices, the end of a deal, and clicks outside play.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "board_fixture.h"
#include "progress/level_manager.h"

using board_test::BoardTest;

namespace {

// Checks the rules first as plain functions over ranks and values, then on small boards where the
// tests set the ranks and play by clicks. A click starts a flight, and scores, wins and losses are
// settled when the card lands, while a draw costs its point at once; so the tests step time
// between a click and its checks. Ranks must be set after the board is loaded, since loading deals
// the cards. The waste card's rank decides which plays fit.
TEST(MoveRule, NeighbouringRanksWrapBetweenKingAndAce) {
  struct Case {
    int waste, card;
    bool legal;
  } cases[] = {
      {13, 1, true}, {1, 13, true}, {1, 2, true},  {7, 6, true},  {7, 8, true},   {13, 12, true},
      {7, 7, false}, {13, 2, false}, {13, 13, false}, {1, 12, false}, {2, 13, false}, {5, 10, false},
  };
  // IsFailed returns true when the card may be played, whatever its name suggests; the table's
  // legal column is compared with it directly.
  for (const Case& c : cases)
    EXPECT_EQ(game::TripeaksExtra::IsFailed(c.waste, c.card), c.legal) << c.waste << " then " << c.card;
}

TEST(CardValue, RanksAndSuitsFollowTheValueRanges) {
  struct Case {
    // Each suit takes 13 values, so 14 starts again at rank 1 and 26 is a king. Value 0 gives 13,
    // like the other multiples of 13.
    int value, rank;
  } cases[] = {{1, 1}, {12, 12}, {13, 13}, {14, 1}, {26, 13}, {39, 13}, {40, 1}, {52, 13}, {0, 13}};
  for (const Case& c : cases) EXPECT_EQ(game::TripeaksCard::RankOf(c.value), c.rank) << c.value;
}

class RulesTest : public BoardTest {};

TEST_F(RulesTest, TheDealLeavesTheUncoveredCardsFaceUpAndEveryValueOnce) {
  LoadBoard(board_test::SmallLayout());
  game::TripeaksGame* g = game();
  ASSERT_EQ(g->cards.size(), 52u);
  EXPECT_EQ(g->initialNumberOfPyramidCards, 4);
  // 52 cards less 4 on the tableau and 1 on the waste pile leaves 47.
  EXPECT_EQ(extra()->cards.size(), 47u);
  EXPECT_EQ(spare()->cards.size(), 1u);
  EXPECT_EQ(g->score, 0);  // the first waste card's point is given back
  // Indexed by card value from 1 to 52, so slot 0 stays unused.
  std::vector<bool> seen(53, false);
  for (auto& r : g->cards) {
    const int v = r->unprocessedCardValue;
    ASSERT_TRUE(v >= 1 && v <= 52);
    EXPECT_FALSE(seen[size_t(v)]) << "value " << v << " dealt twice";
    seen[size_t(v)] = true;
  }
  EXPECT_FALSE(tableau(0)->isOpen);  // under two cards
  EXPECT_TRUE(tableau(1)->isOpen);
  EXPECT_TRUE(tableau(2)->isOpen);
  EXPECT_TRUE(tableau(3)->isOpen);
  // The first waste card lies face up (a full turn from face down).
  EXPECT_NEAR(wasteTop()->transform().localEulerAngles().y, 0, 0.01);
  std::vector<std::string> over = tableau(0)->CoveringCardNames();
  // Both lists are sorted because the order in which coverers are reported is not part of the
  // rule.
  std::sort(over.begin(), over.end());
  std::vector<std::string> expected{tableau(1)->gameObject()->name(), tableau(2)->gameObject()->name()};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(over, expected);
  EXPECT_TRUE(tableau(1)->CoveringCardNames().empty());
}

TEST_F(RulesTest, StreakScoresRiseByTenAndADrawRestartsThem) {
  LoadBoard(board_test::SmallLayout());
  // A waste card of 5 lets 6, 7 and 8 follow one another in a single streak.
  SetWasteRank(5);
  SetRank(tableau(1), 6);
  SetRank(tableau(2), 7);
  SetRank(tableau(3), 8);
  PlayAndLand(tableau(1));
  EXPECT_EQ(game()->score, 10);
  PlayAndLand(tableau(2));
  EXPECT_EQ(game()->score, 30);
  PlayAndLand(tableau(3));
  // The plays pay 10, 20 and 30, which makes 60; the multiplier then stands at 4 for the next
  // play.
  EXPECT_EQ(game()->score, 60);
  EXPECT_EQ(spare()->scoreMultiplier, 4);

  // The two freed card: a draw costs a point at once and restarts the streak.
  Click(stockTop());
  // Read before any time is stepped: the point goes with the click, while the multiplier is
  // checked after the landing.
  EXPECT_EQ(game()->score, 59);
  StepSeconds(2.2);
  EXPECT_EQ(spare()->scoreMultiplier, 1);
  SetWasteRank(3);
  StepSeconds(3.2);  // the uncovered card turns face up
  ASSERT_TRUE(tableau(0)->isFree);
  SetRank(tableau(0), 4);
  PlayAndLand(tableau(0));
  // With the multiplier back at 1 the play pays 10, so 59 becomes 69; an unbroken streak would
  // have paid 40.
  EXPECT_EQ(game()->score, 69);
}

TEST_F(RulesTest, RefusedCardsStayAndScoreNothing) {
  LoadBoard(board_test::SmallLayout());
  SetWasteRank(13);
  SetRank(tableau(1), 13);  // a second king on a king
  SetRank(tableau(0), 12);  // fits, but covered
  Click(tableau(1));
  Click(tableau(0));
  // Longer than a flight, so a card that was wrongly accepted would have landed and scored by now.
  StepSeconds(2.5);
  EXPECT_EQ(tableau(1)->location, game::TripeaksCard::IN_NO_TRAY);
  EXPECT_EQ(tableau(0)->location, game::TripeaksCard::IN_NO_TRAY);
  EXPECT_EQ(game()->score, 0);
  EXPECT_TRUE(game()->cardMovementArray.empty());
  // The wiggle ends in the card's proper face.
  EXPECT_NEAR(tableau(1)->transform().localEulerAngles().z, 0, 0.01);
}

TEST_F(RulesTest, ClickingALowerStockCardDrawsTheTopOne) {
  LoadBoard(board_test::SmallLayout());
  // Taken before the click, because the draw changes which card is on top.
  game::TripeaksCard* top = stockTop();
  // Press where only the sixth card of the fan shows: its left edge.
  const eng::Vec3 lower = extra()->cards.at(5)->transform().position();
  // Half a card width left of the centre is the edge; 0.2 to the right of it is still on the card.
  ClickAt({lower.x - content::board::kCardWidth / 2 + 0.2f, lower.y, lower.z});
  EXPECT_EQ(wasteTop(), top);
  EXPECT_EQ(extra()->cards.size(), 46u);
}

TEST_F(RulesTest, DrawingFromAnEmptyStockChangesNothing) {
  LoadBoard(board_test::SmallLayout());
  while (!extra()->cards.empty()) extra()->MoveTopMostToSpareCard(false);
  // Read after the pile has been emptied, so that only the draw attempt below can change it.
  const int score = game()->score;
  const size_t waste = spare()->cards.size();
  // Called directly, since no stock card is left to click.
  extra()->HandleClicked();
  StepSeconds(0.5);
  EXPECT_EQ(game()->score, score);
  EXPECT_EQ(spare()->cards.size(), waste);
}

TEST_F(RulesTest, CoveredCardStaysFaceDownUntilBothCoverersHaveGone) {
  LoadBoard(board_test::SmallLayout());
  SetWasteRank(5);
  SetRank(tableau(1), 6);
  SetRank(tableau(2), 7);
  PlayAndLand(tableau(1));
  StepSeconds(3.2);
  // One of the two coverers still lies there, so the long wait must not have started a turn.
  EXPECT_FALSE(tableau(0)->isFree);
  EXPECT_FALSE(tableau(0)->isOpen);
  EXPECT_NEAR(tableau(0)->transform().localEulerAngles().y, 180, 0.5);

  PlayAndLand(tableau(2));
  EXPECT_TRUE(tableau(0)->isFree);
  // Open is already true while the turn is still running; only the angle needs the wait below.
  EXPECT_TRUE(tableau(0)->isOpen);
  StepSeconds(3.1);  // the turn takes three seconds
  // An angle just under a full turn must count as near 0: 359.8 + 1 wraps to 0.8, and taking 1 off
  // gives -0.2.
  EXPECT_NEAR(std::fmod(tableau(0)->transform().localEulerAngles().y + 1, 360) - 1, 0, 0.5);

  // Taking the second coverer back turns it face down again.
  game()->DoUndo();
  StepSeconds(1.5);
  EXPECT_FALSE(tableau(0)->isFree);
  EXPECT_FALSE(tableau(0)->isOpen);
}

TEST_F(RulesTest, ClicksOutsidePlayAreIgnored) {
  LoadBoard(board_test::SmallLayout());
  SetWasteRank(5);
  SetRank(tableau(1), 6);
  game()->autoSolve = false;  // in the solving state the board would play itself
  for (const std::string* state :
       {&game::GameEventManager::GameStateSolving, &game::GameEventManager::GameStateGenerating,
        &game::GameEventManager::GameStateGameOverWin, &game::GameEventManager::GameStateGameOverLost}) {
    // Written directly instead of through a trigger, so no game-over handlers run and only the
    // click check is tested.
    game::GameEventManager::state = *state;
    const size_t stock = extra()->cards.size();
    Click(tableau(1));
    Click(stockTop());
    StepSeconds(0.1);
    EXPECT_EQ(tableau(1)->location, game::TripeaksCard::IN_NO_TRAY) << *state;
    EXPECT_EQ(extra()->cards.size(), stock) << *state;
  }
}

// ---------------------------------------------------------------- end of a deal

class EndOfDealTest : public BoardTest {};

// The parameter is the random algorithm switch; the same last-card play runs with it off and on,
// and only the expected bonus differs.
class LastCardTest : public BoardTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LastCardTest, PlayingTheLastTableauCardWinsOnceItLandsWithABonusPerStockCard) {
  {
    const bool random = GetParam();
    progress::LevelManager::shouldDoRandomAlgorithm = random;
    LoadBoard(board_test::SingleCardLayout());
    int wins = 0;
    // Subscribed after loading, because a new board's game screen clears earlier subscriptions.
    game::GameEventManager::GameOverWin.Subscribe([&] {
      ++wins;
      EXPECT_EQ(game::GameEventManager::state, game::GameEventManager::GameStateGameOverWin);
    });
    SetWasteRank(2);
    SetRank(tableau(0), 1);
    Click(tableau(0));
    // The card lands between 1.5 s and 2.2 s after the click; the checks on both sides show that
    // the win waits for the landing.
    StepSeconds(1.5);
    EXPECT_EQ(game::GameEventManager::state, game::GameEventManager::GameStatePlaying);  // still flying
    StepSeconds(0.7);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(game()->score, 10);
    EXPECT_EQ(extra()->cards.size(), 50u);
    // 50 stock cards at 10 points each make 500, and the random switch adds 200. The bonus is kept
    // apart from the score, which stays 10.
    EXPECT_EQ(game()->GetBonusScore(), 500 + (random ? 200 : 0));
    // No more clicks after the game is over.
    Click(stockTop());
    EXPECT_EQ(extra()->cards.size(), 50u);
  }
}
INSTANTIATE_TEST_SUITE_P(RandomSwitch, LastCardTest, ::testing::Bool());

TEST_F(EndOfDealTest, TheDealIsLostWhenTheLastDrawLandsWithNothingToPlay) {
  LoadBoard(board_test::SingleCardLayout());
  SetRank(tableau(0), 7);
  SetWasteRank(7);
  // A 7 never fits on a 7, so no draw can open a play and the tableau card stays to the end.
  for (auto& r : extra()->cards) SetRank(r.get(), 7);
  int losses = 0;
  game::GameEventManager::GameOverLost.Subscribe([&] { ++losses; });
  // Stops with one card in the stock. The clicks are 0.1 s apart, so several draws are in the air
  // together.
  while (extra()->cards.size() > 1) {
    Click(stockTop());
    StepSeconds(0.1);
  }
  // Lets the last of these draws land, so that the check for no loss does not pass merely because
  // cards are still flying.
  StepSeconds(2.5);
  EXPECT_EQ(losses, 0) << "cards left in the stock: the deal goes on";
  EXPECT_EQ(game::GameEventManager::state, game::GameEventManager::GameStatePlaying);
  Click(stockTop());
  StepSeconds(1.5);
  EXPECT_EQ(losses, 0) << "lost only once the last card has landed";
  StepSeconds(0.7);
  EXPECT_EQ(losses, 1);
  EXPECT_EQ(game::GameEventManager::state, game::GameEventManager::GameStateGameOverLost);
  // 50 draws at one point each, starting from 0.
  EXPECT_EQ(game()->score, -50);  // scores are not clamped
}

}  // namespace
