// The daily deal comes from its date alone: the same date deals the same board
// and cards whatever ran before (the engine's random source, the card set), two
// dates deal different ones, and every one is a winnable deal that its solver's
// line wins. Its stored deal lives apart from the worlds'.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "content/board/board_layout.h"
#include "engine/core/random.h"
#include "progress/daily_deal.h"
#include "progress/deal_store.h"
#include "progress/level_manager.h"

using board_test::BoardTest;

namespace {

class DailyDealTest : public BoardTest {
 protected:
  void SetUp() override {
    content::board::RegisterBoardContent(*e.engine);
    MarkTutorialSeen();
  }

  // Deals the day's deal on its board, as the title screen's button opens it, and
  // returns every card's value as dealt.
  std::vector<int> DealOf(const progress::CalendarDate& date, uint64_t engineSeed, const std::string& cardSet,
                          std::string& board) {
    board = progress::LevelManager::BoardNameOf(progress::DailyDeal::BoardOf(date));
    if (!e->HasScene(board)) {
      const std::string name = board;
      e->RegisterScene(name, [name](eng::Engine& en) {
        content::board::BuildBoardScreen(en, content::board::LoadBoardLayoutOrDefault(en, name));
      });
    }
    eng::Random::Seed(engineSeed);
    for (uint64_t i = 0; i < engineSeed % 17; ++i) eng::Random::Value();  // earlier play drew from it
    progress::LevelManager::cardSetName = cardSet;
    progress::LevelManager::hasSkippedRightToTheGameScreen = false;
    progress::DailyDeal::active = true;
    progress::DailyDeal::dateOverride = date;
    progress::DealStore::Forget(progress::DealStore::kDailySlot);  // a new deal each time
    EXPECT_TRUE(e->LoadSceneNow(board));
    game::TripeaksGame* g = game();
    g->solverBudgetSeconds = 5.0;
    e.Step();  // the board starts: the state is the new board's from here on
    for (int i = 0; i < 2000 && game::GameEventManager::state != game::GameEventManager::GameStatePlaying; ++i)
      e.Step();
    EXPECT_EQ(game::GameEventManager::state, game::GameEventManager::GameStatePlaying);
    EXPECT_TRUE(g->isDailyDeal);
    EXPECT_EQ(g->dealKind, progress::kDealKindWinnable);
    EXPECT_GT(g->usedSolverCardsArray.size(), 1u) << "a winnable deal has its solver's line";
    return g->dealtValues;
  }
};

TEST_F(DailyDealTest, TheDateAloneDecidesTheDeal) {
  // A year's end, the leap days of two years, a month's start and an ordinary day.
  const char* dates[] = {"2026-12-31", "2027-01-01", "2024-02-29", "2028-02-29", "2026-03-01", "2026-07-14"};
  std::map<std::vector<int>, std::string> seen;
  for (const char* text : dates) {
    SCOPED_TRACE(text);
    const progress::CalendarDate date = *progress::CalendarDate::Parse(text);
    std::string boardA, boardB;
    const std::vector<int> a = DealOf(date, 1, "CardSetSVG", boardA);
    const std::vector<int> b = DealOf(date, 987654321, "CardSetFourColour", boardB);
    ASSERT_EQ(a.size(), 52u);
    EXPECT_EQ(boardA, boardB);
    EXPECT_EQ(a, b) << "the same date dealt other cards";
    const auto [it, fresh] = seen.emplace(a, text);
    EXPECT_TRUE(fresh) << "the same cards as " << it->second;
  }
}

TEST_F(DailyDealTest, ItsStoredDealIsApartFromTheWorldsAndOnlyForItsDay) {
  const progress::CalendarDate day = *progress::CalendarDate::Parse("2026-05-20");
  std::string board;
  const std::vector<int> dealt = DealOf(day, 3, "CardSetSVG", board);
  const int world = game::TripeaksGame::WorldOfScreen(board);
  EXPECT_TRUE(progress::DealStore::IsStored(progress::DealStore::kDailySlot));
  EXPECT_FALSE(progress::DealStore::IsStored(world)) << "the daily deal took its board's world's place";

  // The board's own world deals afresh, and leaves the daily deal stored.
  progress::DailyDeal::active = false;
  ASSERT_TRUE(e->LoadSceneNow(board));
  e.Step(1.0 / 60.0, 5);
  EXPECT_FALSE(game()->isDailyDeal);
  EXPECT_TRUE(progress::DealStore::IsStored(progress::DealStore::kDailySlot));

  // Opened again the same day, the daily deal resumes; the next day deals that day's.
  progress::DailyDeal::active = true;
  ASSERT_TRUE(e->LoadSceneNow(board));
  e.Step(1.0 / 60.0, 30);
  EXPECT_TRUE(game()->isResumedDeal);
  EXPECT_EQ(game()->dealtValues, dealt);

  progress::DailyDeal::dateOverride = day.Plus(1);
  ASSERT_TRUE(e->LoadSceneNow(board));
  game()->solverBudgetSeconds = 5.0;
  e.Step();
  for (int i = 0; i < 2000 && game::GameEventManager::state != game::GameEventManager::GameStatePlaying; ++i) e.Step();
  EXPECT_FALSE(game()->isResumedDeal) << "yesterday's daily deal was resumed";
  EXPECT_EQ(game()->dailyDate, day.Plus(1));
}

}  // namespace
