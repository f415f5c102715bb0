// Moves that overlap in time, as a quick player makes them: a card played just
// after it was refused, undo while other cards are in the air, several cards
// landing at the end of a deal, a card played while it was still turning over,
// and plays onto a card that undo is taking away. Whatever the order, once the
// table is still every card rests where it belongs, showing the face its place
// calls for, and the end of the deal was decided with every card landed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board_fixture.h"

using board_test::BoardTest;
using board_test::Draw;
using board_test::Play;
using board_test::Step;
using board_test::Undo;
using board_test::Wait;

namespace {

enum class End { None, Won, Lost };

struct Case {
  const char* what;
  std::vector<int> preplayed;  // tableau cards put on the waste pile beforehand
  int stockLeft;               // stock cards kept (-1: all)
  int waste;                   // rank of the waste pile's top card
  std::vector<int> tableau;    // ranks of tableau cards 0..3 (0: any)
  std::vector<int> stock;      // ranks of the stock from its top
  std::vector<Step> steps;
  End end;
  int score;
};

bool Facing(const game::TripeaksCard* c, float y) {
  return std::fabs(std::remainder(c->transform().localEulerAngles().y - y, 360.0f)) < 1;
}

class OverlappingMovesTest : public BoardTest {
 protected:
  void Prepare(const Case& c) {
    for (int k : c.preplayed) spare()->AddCard(tableau(size_t(k)), false);
    if (c.stockLeft >= 0)
      while (extra()->cards.size() > size_t(c.stockLeft)) extra()->MoveTopMostToSpareCard(false);
    game()->ClearUndos();
    game()->SetScore(0);
    spare()->scoreMultiplier = 1;
    SetWasteRank(c.waste);
    for (size_t k = 0; k < c.tableau.size(); ++k)
      if (c.tableau[k]) SetRank(tableau(k), c.tableau[k]);
    for (size_t k = 0; k < c.stock.size(); ++k) SetRank(extra()->cards.at(k).get(), c.stock[k]);
    e.Step();
  }

  // Every waste card lies in its slot: none is still on its way.
  bool WasteLanded() {
    const eng::Vec3 origin = spare()->transform().position();
    const std::vector<eng::Ref<game::TripeaksCard>>& pile = spare()->cards;
    for (size_t i = 0; i < pile.size(); ++i) {
      const eng::Vec3 p = pile[i]->transform().position();
      const float slot = 0.01f * float(i + 1);
      if (std::fabs(p.x - origin.x - slot) > 1e-3f || std::fabs(p.y - origin.y - slot) > 1e-3f) return false;
    }
    return true;
  }

  // What a still table must show, whatever came before.
  // `dealt`: the waste cards that lay there before the moves began.
  void ExpectSettled(size_t dealt) {
    EXPECT_FALSE(game()->IsAnyCardTravelling());
    EXPECT_TRUE(WasteLanded()) << "a card frozen on its way";
    const std::vector<eng::Ref<game::TripeaksCard>>& pile = spare()->cards;
    for (size_t i = 0; i < pile.size(); ++i) {
      const game::TripeaksCard* c = pile[i].get();
      ASSERT_NE(c, nullptr);
      EXPECT_EQ(c->location, game::TripeaksCard::IN_SPARE_TRAY) << "waste card " << i;
      // A card played from the tableau lies on a card it fits.
      if (i >= dealt && c->cardMovement->fromLocation == game::TripeaksCard::IN_NO_TRAY) {
        const int below = pile[i - 1]->cardValue, rank = c->cardValue;  // ranks 1..13; king and ace meet
        EXPECT_TRUE(below % 13 + 1 == rank || rank % 13 + 1 == below)
            << "a " << c->cardValue << " on a " << pile[i - 1]->cardValue;
      }
    }
    for (size_t k = 0; k < size_t(game()->initialNumberOfPyramidCards); ++k) {
      const game::TripeaksCard* c = tableau(k);
      if (c->location != game::TripeaksCard::IN_NO_TRAY) continue;
      const float open = c->cardMovement->openRotation.y;
      EXPECT_EQ(c->isOpen, c->isFree) << "tableau card " << k;
      EXPECT_TRUE(Facing(c, c->isFree ? open : open + 180)) << "tableau card " << k << " at "
                                                            << c->transform().localEulerAngles().y;
    }
  }
};

TEST_F(OverlappingMovesTest, EveryCardLandsAndTheEndWaitsForTheLastOne) {
  // The small layout: card 0 lies under cards 1 and 2; card 3 lies apart.
  const Case cases[] = {
      {"a card played within 0.15 s of being refused still lands and scores",
       {}, -1, 5, {0, 0, 0, 7}, {6},
       {Play(3), Draw(), Play(3)}, End::None, -1 + 10},
      {"the last tableau card taken back while an earlier card lands: no win",
       {0, 3}, -1, 5, {0, 6, 7}, {},
       // Taken back in flight, the 20-point play never scored: its undo costs the
       // 25 less those 20, as it would after landing.
       {Play(1), Wait(0.5), Play(2), Wait(0.5), Undo()}, End::None, 10 - (25 - 20)},
      {"the last draw taken back while a card lands: no loss",
       {}, 1, 5, {10, 10, 10, 6}, {10},
       {Play(3), Wait(1), Draw(), Undo()}, End::None, 10 - 1},
      {"the last two tableau cards in the air: the win counts both",
       {0, 3}, -1, 5, {0, 6, 7}, {},
       {Play(1), Play(2)}, End::Won, 10 + 20},
      {"the last two draws in the air: lost once the second has landed",
       {}, 2, 5, {10, 10, 10, 10}, {3, 3},
       {Draw(), Wait(0.3), Draw()}, End::Lost, -2},
      {"a card played while turning face up, then taken back, shows its face",
       {}, -1, 5, {8, 6, 7}, {},
       {Play(1), Wait(2.2), Play(2), Wait(0.5), Play(0), Wait(2.2), Undo()}, End::None, 10 + 20 + 30 - 38},
      {"a play that fits only the card undo is taking away is refused",
       {}, -1, 5, {0, 6, 0, 7}, {},
       {Play(1), Wait(2.2), Undo(), Wait(0.3), Play(3)}, End::None, 10 - 12},
      {"a play during an undo goes onto the card that stays the top",
       {}, -1, 5, {0, 6, 0, 4}, {},
       {Play(1), Wait(2.2), Undo(), Wait(0.3), Play(3)}, End::None, 10 - 12 + 20},
  };
  int ends = 0, scoreAtEnd = 0;
  bool landedAtEnd = false;
  auto onEnd = [&] {
    ++ends;
    scoreAtEnd = game()->score;
    landedAtEnd = WasteLanded() && extra()->cards.size() == size_t(game()->GetNumberOfExtraCards());
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadBoard(board_test::SmallLayout());
    // Each new board's game screen clears the old screen's subscriptions.
    game::GameEventManager::GameOverWin.Subscribe(onEnd);
    game::GameEventManager::GameOverLost.Subscribe(onEnd);
    Prepare(c);
    ends = 0;
    const size_t dealt = spare()->cards.size();
    Run(c.steps);
    Run({Wait(4.5)});  // every flight, undo and turn has ended
    ExpectSettled(dealt);
    const std::string& state = game::GameEventManager::state;
    switch (c.end) {
      case End::None:
        EXPECT_EQ(state, game::GameEventManager::GameStatePlaying);
        break;
      case End::Won:
        EXPECT_EQ(state, game::GameEventManager::GameStateGameOverWin);
        break;
      case End::Lost:
        EXPECT_EQ(state, game::GameEventManager::GameStateGameOverLost);
        break;
    }
    EXPECT_EQ(game()->score, c.score);
    EXPECT_EQ(ends, c.end == End::None ? 0 : 1);
    if (ends) {
      EXPECT_EQ(scoreAtEnd, c.score) << "the recorded score is the final one";
      EXPECT_TRUE(landedAtEnd) << "decided with a card still in the air";
    }
    // The focus never rests on a covered card.
    if (const game::TripeaksCard* f = game()->cardInFocus.get(); f && f->location == game::TripeaksCard::IN_NO_TRAY) {
      EXPECT_TRUE(f->isFree) << "focus on a covered card";
    }
  }
}

}  // namespace
