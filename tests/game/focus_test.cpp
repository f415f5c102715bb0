// Keyboard and controller focus on the board: where each direction takes the
// focus, the repeat pace of a held stick, and confirming a card that does not fit.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/sound_fx_manager.h"
#include "audio/pooled_audio_source.h"
#include "board_fixture.h"
#include "content/sounds/game_sounds.h"
#include "engine/audio/audio_source.h"
#include "layout/util.h"
#include "screens/generic_dialog_controller.h"

using board_test::BoardTest;

namespace {

// Free cards only, laid out apart so none covers another.
content::board::BoardLayout Spread(std::vector<eng::Vec2> at, eng::Vec2 stock) {
  content::board::BoardLayout l;
  l.source = "test";
  for (eng::Vec2 p : at) l.cards.push_back({p.x, p.y, 1, 0});
  l.stock = stock;
  l.waste = {8, -5};
  return l;
}

constexpr int kStock = -1;  // the top stock card
constexpr int kNone = -2;

enum class Dir { Up, Down, Left, Right };

class FocusTest : public BoardTest {
 protected:
  game::TripeaksCard* CardAt(int index) {
    if (index == kStock) return stockTop();
    if (index == kNone) return nullptr;
    return tableau(size_t(index));
  }
  game::TripeaksCard* Search(Dir d) {
    switch (d) {
      case Dir::Up: return game()->GetClosetCardOnUpArrow();
      case Dir::Down: return game()->GetClosetCardOnDownArrow();
      case Dir::Left: return game()->GetClosetCardOnLeftArrow();
      case Dir::Right: return game()->GetClosetCardOnRightArrow();
    }
    return nullptr;
  }
};

TEST_F(FocusTest, DirectionSearchesTakeTheNearestCardAndWrapToTheFarthest) {
  const float w = content::board::kCardWidth;
  struct Case {
    const char* what;
    int layout, focus;
    Dir dir;
    int expected;
  } cases[] = {
      // Layout 0: a row of three, the stock below.
      {"right of the middle", 0, 1, Dir::Right, 2},
      {"left of the middle", 0, 1, Dir::Left, 0},
      {"right of the rightmost wraps to the leftmost", 0, 2, Dir::Right, 0},
      {"left of the leftmost wraps to the rightmost", 0, 0, Dir::Left, 2},
      {"down from the row is the stock below", 0, 1, Dir::Down, kStock},
      {"up from the row wraps to the farthest below: the stock", 0, 1, Dir::Up, kStock},
      {"up from the stock: the nearest above", 0, kStock, Dir::Up, 1},
      {"down from the stock wraps to the farthest above, the earlier on a tie", 0, kStock, Dir::Down, 0},
      {"nothing focused, nothing found", 0, kNone, Dir::Left, kNone},
      {"nothing focused, nothing found", 0, kNone, Dir::Up, kNone},
      // Layout 1: one card.
      {"right of the only card is the stock", 1, 0, Dir::Right, kStock},
      {"left of the only card is the stock", 1, 0, Dir::Left, kStock},
      // Layout 2: one card above two.
      {"up from below", 2, 1, Dir::Up, 0},
      {"right: the nearest card further right, higher or not", 2, 1, Dir::Right, 0},
      {"up from the top wraps to the farthest below", 2, 0, Dir::Up, kStock},
      {"down from the top: the nearest below", 2, 0, Dir::Down, 1},
      // Layout 3: a card covered by two, and one apart; covered cards are no candidates.
      {"left of the card apart: the nearest free one", 3, 3, Dir::Left, 2},
      {"up from a lower card skips the covered one", 3, 1, Dir::Up, kStock},
      // Layout 4: a row of three, the stock level with it: the wrap-around down
      // takes the stock wherever it lies, the one up only below the focus.
      {"down from the row wraps to the stock level with it", 4, 1, Dir::Down, kStock},
      {"up from the row: nothing, the stock level with it is not below", 4, 1, Dir::Up, kNone},
  };
  const content::board::BoardLayout layouts[] = {
      Spread({{-3 * w, 0}, {0, 0}, {3 * w, 0}}, {0, -6}),
      Spread({{0, 0}}, {-2, -6}),
      Spread({{0, 5}, {-1.5f * w, 0}, {1.5f * w, 0}}, {0, -6}),
      board_test::SmallLayout(),
      Spread({{-3 * w, 0}, {0, 0}, {3 * w, 0}}, {9 * w, 0}),
  };
  for (int layout = 0; layout < 5; ++layout) {
    LoadBoard(layouts[layout]);
    for (const Case& c : cases) {
      if (c.layout != layout) continue;
      game()->cardInFocus = CardAt(c.focus);
      EXPECT_EQ(Search(c.dir), CardAt(c.expected)) << "layout " << layout << ": " << c.what;
    }
  }
}

TEST_F(FocusTest, TheFocusIsPlacedAgainAfterMovesDrawsAndUndo) {
  using board_test::Draw;
  using board_test::Play;
  using board_test::Undo;
  using board_test::Wait;
  // The small layout: card 0 under cards 1 and 2, card 3 apart; the anchor lies
  // between cards 1 and 2, and card 1 comes first.
  struct Case {
    const char* what;
    int focus;      // focused before the moves
    int stockLeft;  // -1: the whole stock
    std::vector<board_test::Step> steps;
    int expected;
  } cases[] = {
      {"a play lands: the free card nearest the anchor", 1, -1, {Play(1), Wait(2.2)}, 2},
      {"a play lands while the focus is elsewhere: it stays", 3, -1, {Play(1), Wait(2.2)}, 3},
      {"a draw: the new top stock card", 1, -1, {Draw(), Wait(0.1)}, kStock},
      {"the draw that empties the stock: the card nearest the anchor", 3, 1, {Draw(), Wait(0.1)}, 1},
      {"a draw taken back: off the stock", 1, -1, {Draw(), Wait(2.2), Undo(), Wait(1.5)}, 1},
      {"the card uncovered by two plays, covered again by undo: the focus leaves it", 1, -1,
       {Play(1), Wait(2.2), Play(2), Wait(2.2), Undo(), Wait(1.5)}, 2},
  };
  for (const Case& c : cases) {
    LoadBoard(board_test::SmallLayout());
    if (c.stockLeft >= 0)
      while (extra()->cards.size() > size_t(c.stockLeft)) extra()->MoveTopMostToSpareCard(false);
    game()->ClearUndos();
    SetWasteRank(5);
    SetRank(tableau(1), 6);
    SetRank(tableau(2), 7);
    e.Step();
    game()->HighlightCard(CardAt(c.focus));
    Run(c.steps);
    EXPECT_EQ(game()->cardInFocus.get(), CardAt(c.expected)) << c.what;
  }
}

TEST_F(FocusTest, AHeldStickMovesTheFocusOnceAQuarterSecondWrappingAround) {
  const float w = content::board::kCardWidth;
  LoadBoard(Spread({{-3 * w, 0}, {0, 0}, {3 * w, 0}}, {0, -6}));
  // The first focus is the free card nearest the anchor at the table's centre.
  ASSERT_EQ(game()->cardInFocus.get(), tableau(1));
  layout::Util::isTouchDetected = false;
  e->input().QueueAxis("Horizontal", 1);
  std::vector<game::TripeaksCard*> visited{game()->cardInFocus.get()};
  std::vector<double> at{eng::Time::timeSinceLevelLoad()};
  for (int frame = 0; frame < 70; ++frame) {
    e.Step();
    game::TripeaksCard* f = game()->cardInFocus.get();
    if (visited.back() != f) {
      visited.push_back(f);
      at.push_back(eng::Time::timeSinceLevelLoad());
    }
  }
  e->input().QueueAxis("Horizontal", 0);
  ASSERT_GE(visited.size(), 5u);
  EXPECT_EQ(visited[1], tableau(2));
  EXPECT_EQ(visited[2], tableau(0));  // wrapped from the rightmost to the leftmost
  EXPECT_EQ(visited[3], tableau(1));
  for (size_t i = 2; i < at.size(); ++i) {
    EXPECT_GE(at[i] - at[i - 1], 0.25 - 1e-4) << i;
    EXPECT_LE(at[i] - at[i - 1], 0.25 + board_test::kFrame + 1e-4) << i;
  }
  EXPECT_TRUE(game()->cardInFocus->gameObject()->FindChild("Highlight")->activeSelf());
}

TEST_F(FocusTest, ConfirmOnACardThatDoesNotFitClicksTwiceThenBumps) {
  content::sounds::RegisterGameSounds(*e.engine);
  LoadBoard(board_test::SmallLayout());
  audio::SoundFxManager* sfx = audio::SoundFxManager::GetInstance();
  ASSERT_NE(sfx, nullptr);
  StepSeconds(2);  // whatever the deal played has ended
  SetWasteRank(13);
  SetRank(tableau(3), 7);
  layout::Util::isTouchDetected = false;
  game()->HighlightCard(tableau(3));
  e->input().QueueKey(eng::Key::Return, true);
  e.Step();
  e->input().QueueKey(eng::Key::Return, false);
  int clicks = 0;
  for (auto& s : sfx->audioSources) {
    const eng::AudioSource* src = s->audioSource.get();
    if (src && src->isPlaying() && src->clip() == sfx->cardClickedSound) ++clicks;
  }
  EXPECT_EQ(clicks, 2);
  EXPECT_TRUE(sfx->IsPlaying(sfx->cantMoveCardSound));
  EXPECT_TRUE(tableau(3)->IsInvoking("EndWiggle"));
  EXPECT_EQ(tableau(3)->location, game::TripeaksCard::IN_NO_TRAY);

  // A card that fits is played by the same key.
  StepSeconds(0.3);
  SetRank(tableau(3), 1);
  e->input().QueueKey(eng::Key::Return, true);
  e.Step();
  EXPECT_EQ(tableau(3)->location, game::TripeaksCard::IN_SPARE_TRAY);
}

TEST_F(FocusTest, TouchHidesTheHighlightsAndArrowsBringThemBack) {
  LoadBoard(board_test::SmallLayout());
  layout::Util::isTouchDetected = false;
  game()->HighlightCard(tableau(3));
  eng::GameObject* h = tableau(3)->gameObject()->FindChild("Highlight");
  ASSERT_TRUE(h->activeSelf());
  layout::Util::isTouchDetected = true;
  e.Step();
  EXPECT_FALSE(h->activeSelf());
  EXPECT_EQ(game()->cardInFocus.get(), tableau(3));  // still kept
  // The first arrow ends touch mode; the next one moves the focus, highlighted.
  StepSeconds(0.3);
  for (int i = 0; i < 2; ++i) {
    e->input().QueueKey(eng::Key::LeftArrow, true);
    e.Step();
    e->input().QueueKey(eng::Key::LeftArrow, false);
    StepSeconds(0.3);
  }
  ASSERT_EQ(game()->cardInFocus.get(), tableau(2));
  EXPECT_TRUE(tableau(2)->gameObject()->FindChild("Highlight")->activeSelf());
}

TEST_F(FocusTest, AVisibleDialogLeavesTheBoardsFocusAlone) {
  LoadBoard(board_test::SmallLayout());
  layout::Util::isTouchDetected = false;
  game()->HighlightCard(tableau(3));
  screens::GenericDialogController::isDialogVisible = true;
  const int score = game()->score;
  for (eng::Key k : {eng::Key::LeftArrow, eng::Key::Return}) {
    e->input().QueueKey(k, true);
    e.Step();
    e->input().QueueKey(k, false);
    StepSeconds(0.3);
  }
  EXPECT_EQ(game()->cardInFocus.get(), tableau(3));
  EXPECT_EQ(game()->score, score);

  screens::GenericDialogController::isDialogVisible = false;
  e->input().QueueKey(eng::Key::LeftArrow, true);
  e.Step();
  e->input().QueueKey(eng::Key::LeftArrow, false);
  StepSeconds(0.3);
  EXPECT_NE(game()->cardInFocus.get(), tableau(3));
}

}  // namespace
