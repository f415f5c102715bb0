// Undo: the price of taking a play back, undo before a card lands, the history
// after an undo, and a draw taken back.
#include <gtest/gtest.h>

#include "board_fixture.h"

using board_test::BoardTest;

namespace {

class UndoTest : public BoardTest {
 protected:
  void SetUp() override {
    LoadBoard(board_test::SmallLayout());
    SetWasteRank(5);
    SetRank(tableau(1), 6);
    SetRank(tableau(2), 7);
    SetRank(tableau(3), 8);
  }
  // Undo and wait for the card to be back (1.25 + 0.1 seconds of flight).
  void UndoAndLand() {
    game()->DoUndo();
    StepSeconds(1.5);
  }
};

TEST_F(UndoTest, APlayCostsOneAndAQuarterOfItsPointsRoundedHalfToEven) {
  struct Case {
    int points, price;
  } cases[] = {{10, 12}, {20, 25}, {30, 38}, {40, 50}, {50, 62}, {60, 75}, {70, 88}, {80, 100}};
  for (const Case& c : cases) {
    PlayAndLand(tableau(1));
    // The card's worth is what its play scored; give it the streak position wanted.
    tableau(1)->scoreToAdd = c.points;
    const int before = game()->score;
    UndoAndLand();
    EXPECT_EQ(before - game()->score, c.price) << c.points << " points";
    ASSERT_EQ(tableau(1)->location, game::TripeaksCard::IN_NO_TRAY);
    SetWasteRank(5);
  }
}

TEST_F(UndoTest, AnUndoCostsTheSameWhetherOrNotThePlayHadLanded) {
  struct Case {
    int points, cost;  // the play's worth; what the play and its undo take together
  } cases[] = {{10, 2}, {30, 8}, {50, 12}};
  for (const Case& c : cases)
    for (bool landed : {true, false}) {
      const int before = game()->score;
      Click(tableau(1));
      tableau(1)->scoreToAdd = c.points;
      StepSeconds(landed ? 2.2 : 0.5);
      UndoAndLand();
      EXPECT_EQ(before - game()->score, c.cost) << c.points << " points, " << (landed ? "landed" : "in flight");
      ASSERT_EQ(tableau(1)->location, game::TripeaksCard::IN_NO_TRAY);
      SetWasteRank(5);
    }
}

TEST_F(UndoTest, UndoBeforeTheCardLandsStopsTheLanding) {
  game::TripeaksCard* below = wasteTop();
  Click(tableau(1));
  StepSeconds(0.5);
  // The waste pile's top card changes at the click.
  EXPECT_EQ(wasteTop(), tableau(1));
  ASSERT_TRUE(game()->CanUndo());
  game()->DoUndo();
  StepSeconds(0.5);
  // On its way back it has already left the pile: a click now is tested against
  // the card it was played on.
  EXPECT_EQ(wasteTop(), below);
  StepSeconds(2.5);
  EXPECT_EQ(game()->score, -2) << "the play's points never arrive, so only the quarter more is paid";
  EXPECT_EQ(tableau(1)->location, game::TripeaksCard::IN_NO_TRAY);
  EXPECT_NE(wasteTop(), tableau(1));
  const eng::Vec3 p = tableau(1)->transform().position();
  EXPECT_NEAR(p.x, -content::board::kCardWidth / 2, 1e-4);
  EXPECT_NEAR(p.z, -1.05f * 2, 1e-4);
  EXPECT_EQ(game::GameEventManager::state, game::GameEventManager::GameStatePlaying);
}

TEST_F(UndoTest, ANewMoveAfterAnUndoStartsAFreshHistory) {
  PlayAndLand(tableau(1));
  PlayAndLand(tableau(2));
  PlayAndLand(tableau(3));
  EXPECT_EQ(game()->GetNumberOfUndosAvailable(), 3);
  UndoAndLand();
  UndoAndLand();
  EXPECT_EQ(game()->GetNumberOfUndosAvailable(), 1);
  ASSERT_EQ(wasteTop(), tableau(1));
  PlayAndLand(tableau(2));
  ASSERT_EQ(game()->cardMovementArray.size(), 1u);
  EXPECT_EQ(game()->cardMovementArray[0].get(), tableau(2));
  EXPECT_FALSE(game()->hasDoneUndo);
}

TEST_F(UndoTest, UndoWithNoHistoryOnlyMarksTheUndo) {
  EXPECT_FALSE(game()->CanUndo());
  game()->DoUndo();
  EXPECT_TRUE(game()->hasDoneUndo);
  EXPECT_EQ(game()->score, 0);
  PlayAndLand(tableau(1));
  EXPECT_EQ(game()->GetNumberOfUndosAvailable(), 1);
}

TEST_F(UndoTest, ADrawTakenBackLiesFaceDownOnTopOfTheStockAndKeepsItsPoint) {
  game::TripeaksCard* drawn = stockTop();
  const size_t stock = extra()->cards.size();
  Click(drawn);
  StepSeconds(2.2);
  EXPECT_EQ(game()->score, -1);
  UndoAndLand();
  StepSeconds(0.6);
  EXPECT_EQ(game()->score, -1);
  EXPECT_EQ(stockTop(), drawn);
  EXPECT_EQ(extra()->cards.size(), stock);
  EXPECT_EQ(drawn->location, game::TripeaksCard::IN_EXTRA_TRAY);
  EXPECT_FALSE(drawn->isOpen);
  EXPECT_NEAR(drawn->transform().localEulerAngles().y, 180, 0.5);
  EXPECT_NEAR(drawn->transform().position().x, extra()->transform().position().x, 1e-3);
  // Undo leaves the streak alone.
  EXPECT_EQ(spare()->scoreMultiplier, 1);
}

TEST_F(UndoTest, UndoIsRefusedOutsidePlay) {
  PlayAndLand(tableau(1));
  game::GameEventManager::state = game::GameEventManager::GameStateGameOverLost;
  EXPECT_FALSE(game()->CanUndo());
  EXPECT_EQ(game()->GetNumberOfUndosAvailable(), 1);
}

}  // namespace
