// Every shipped board file: it loads, the winnable-deal generator can give all
// its cards values, the cards' probes find exactly what the geometry puts over
// them, and seeded winnable deals are won by replaying their solver lines.
#include <gtest/gtest.h>

#include <string>

#include "content/board/board_check.h"
#include "content/board/board_content.h"
#include "content/board/board_layout.h"
#include "engine/core/log.h"
#include "game/tripeaks_game.h"
#include "progress/level_manager.h"
#include "support/test_engine.h"

namespace {

constexpr int kSeeds = 3;
constexpr int kFrameLimit = 20000;

TEST(BoardFiles, EveryWorldsBoardLoadsProbesItsGeometryAndDealsWinnableLines) {
  testing_support::TestEngine e(testing_support::WithContent());
  for (int world = 1; world <= content::board::kWorldBoards; ++world) {
    const std::string name = progress::LevelManager::BoardNameOf(world);
    SCOPED_TRACE(name);
    auto layout = content::board::LoadBoardLayoutFile(content::board::BoardLayoutPath(*e, name));
    ASSERT_TRUE(layout.has_value());
    EXPECT_LE(int(layout->cards.size()), game::TripeaksGame::kMaxSolverTableauCards);
    const content::board::CoverReport cover = content::board::CheckCovering(*e, *e.clock, *layout);
    for (const std::string& p : cover.problems) ADD_FAILURE() << p;
    EXPECT_GT(cover.freeAtStart, 0);
    ASSERT_TRUE(e->HasScene(name));
    for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
      const content::board::DealReport d =
          content::board::PlayWinnableDeal(*e, *e.clock, name, seed * 7919, kFrameLimit);
      EXPECT_TRUE(d.started) << "seed " << d.seed;
      EXPECT_TRUE(d.lineWins) << "seed " << d.seed;
    }
  }
}

// The checker itself: a card that another overlaps from above without any probe
// finding it, and a card overlapped by one of the same depth, are layout bugs.
TEST(BoardFiles, TheCheckerNamesCardsTheProbesMissAndCardsOfOneDepthThatOverlap) {
  testing_support::TestEngine e(testing_support::WithContent());
  struct Case {
    const char* text;
    const char* problem;
  } cases[] = {
      // Lies over the first card's top edge, where no probe looks.
      {"card 0 0 1\ncard 0 2.5 2\n", "lies over it but its probes miss it"},
      // Overlaps the first card's side by less than the probes' inset.
      {"card 0 0 1\ncard 2.2 -1 2\n", "lies over it but its probes miss it"},
      {"card 0 0 1\ncard 1.25 0 1\n", "overlap at the same depth"},
  };
  for (const Case& c : cases) {
    auto layout = content::board::ParseBoardLayout(c.text, "case.txt");
    ASSERT_TRUE(layout.has_value());
    const content::board::CoverReport r = content::board::CheckCovering(*e, *e.clock, *layout);
    ASSERT_EQ(r.problems.size(), 1u) << c.text;
    EXPECT_NE(r.problems[0].find(c.problem), std::string::npos) << r.problems[0];
  }
  // The classic row geometry passes: each card covered by the two below it.
  auto good = content::board::ParseBoardLayout("card 0 1.75 1\ncard -1.25 0 2\ncard 1.25 0 2\n", "good.txt");
  ASSERT_TRUE(good.has_value());
  const content::board::CoverReport r = content::board::CheckCovering(*e, *e.clock, *good);
  EXPECT_TRUE(r.problems.empty());
  EXPECT_EQ(r.freeAtStart, 2);
  EXPECT_EQ(r.longestChain, 2);
  EXPECT_EQ(r.coveredBy[0].size(), 2u);
}

}  // namespace
