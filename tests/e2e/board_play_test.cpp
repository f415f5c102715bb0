/*
 * Plays whole deals through the game binary and compares its final state with a score worked out
 * here. Each test runs the game twice: the first run only dumps the deal, the moves are chosen
 * from that dump, and the second run clicks them. This works because both runs get the same seed
 * and the same fixed time step, so the deal is identical. The first test takes its moves from
 * Simulation, the second from the solver's line.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "board_simulation.h"
#include "e2e_support.h"

namespace {

using e2e::Simulation;

TEST(BoardPlay, ASeededRandomDealPlayedByClicksEndsWithTheScoreOfItsMoves) {
  e2e::TempDir dir;
  const std::string common = "--scene B1 --random-deal --seed 20261223 --fixed-dt 0.05 ";
  e2e::WriteFile(dir / "look.txt", "frames 20\ndump " + (dir / "deal.json").string() + "\nquit\n");
  auto r = e2e::Run(common + "--script " + (dir / "look.txt").string(), dir);
  ASSERT_EQ(r.status, 0) << r.output;
  auto deal = e2e::ReadJson(dir / "deal.json");
  ASSERT_FALSE(deal.is_discarded());
  const auto& board = deal["components"]["TripeaksGame"];
  ASSERT_EQ(board["state"], "GameStatePlaying");
  ASSERT_EQ(board["cards"].size(), 52u);

  ASSERT_EQ(board["waste"].size(), 1u);
  Simulation sim = e2e::SimulationOf(board);
  EXPECT_EQ(sim.tableau.size(), 28u);
  // 28 on the tableau, 23 in the stock and 1 on the waste pile make up the 52 cards.
  EXPECT_EQ(sim.stock.size(), 23u);

  // Click each move through the pointer path and let its card land (2 s) before
  // the next one.
  std::string script = "frames 20\n";
  int moves = 0;
  // Next also updates the simulation, so after the loop sim holds the expected final board, score
  // and piles. At 0.05 s a frame, 45 frames give each card 2.25 s to land.
  for (std::string card = sim.Next(); !card.empty(); card = sim.Next(), ++moves)
    script += "click " + card + "\nframes 45\n";
  script += "frames 20\ndump " + (dir / "end.json").string() + "\nquit\n";
  e2e::WriteFile(dir / "play.txt", script);
  r = e2e::Run(common + "--script " + (dir / "play.txt").string(), dir);
  ASSERT_EQ(r.status, 0) << r.output;
  auto end = e2e::ReadJson(dir / "end.json");
  const auto& after = end["components"]["TripeaksGame"];

  EXPECT_GT(moves, 20);
  // Next returns empty either when the tableau is cleared, a win, or when no card fits and the
  // stock is used up, a loss.
  EXPECT_EQ(after["state"], sim.tableau.empty() ? "GameStateGameOverWin" : "GameStateGameOverLost");
  EXPECT_EQ(after["score"], sim.score);
  std::vector<std::string> waste = after["waste"].get<std::vector<std::string>>();
  // The extra card is the one dealt to the waste pile, which lies at the bottom; hence the
  // comparison starts at begin() + 1.
  ASSERT_EQ(waste.size(), sim.played.size() + 1);
  EXPECT_TRUE(std::equal(sim.played.begin(), sim.played.end(), waste.begin() + 1));
  EXPECT_EQ(after["stock"].size(), sim.stock.size());
}

TEST(BoardPlay, AWinnableDealIsWonByClickingTheSolversLine) {
  e2e::TempDir dir;
  const std::string common = "--scene B1 --seed 4242 --fixed-dt 0.05 ";
  // The solver plays one step a frame behind the loader; 400 frames is far more
  // than any deal of this board needs.
  e2e::WriteFile(dir / "look.txt", "frames 400\ndump " + (dir / "deal.json").string() + "\nquit\n");
  auto r = e2e::Run(common + "--script " + (dir / "look.txt").string(), dir);
  ASSERT_EQ(r.status, 0) << r.output;
  const auto deal = e2e::ReadJson(dir / "deal.json")["components"]["TripeaksGame"];
  ASSERT_EQ(deal["state"], "GameStatePlaying");
  std::map<std::string, std::string> location;
  // The location at the deal is enough to tell a tableau play from a stock draw later on.
  for (auto& c : deal["cards"]) location[c["name"]] = c["location"];
  auto line = deal["usedSolverCardsArray"].get<std::vector<std::string>>();
  // Clearing the board takes 28 plays, and the line also holds the starting waste card.
  ASSERT_GT(line.size(), 28u);
  ASSERT_EQ(line.front(), deal["waste"][0]);  // the line starts from the dealt waste card

  std::string script = "frames 400\n";  // the same deal, solved again, and play begins
  int score = 0, streak = 0, plays = 0;
  for (size_t i = 1; i < line.size(); ++i) {
    script += "click " + line[i] + "\nframes 45\n";
    if (location[line[i]] == "IN_NO_TRAY") {
      // Three plays in a row earn 10 + 20 + 30 = 60; a draw then makes it 59, and the next play
      // adds only 10 again.
      score += 10 * ++streak;
      ++plays;
    } else {
      score -= 1;
      streak = 0;
    }
  }
  EXPECT_EQ(plays, 28);
  script += "dump " + (dir / "end.json").string() + "\nquit\n";
  e2e::WriteFile(dir / "play.txt", script);
  r = e2e::Run(common + "--script " + (dir / "play.txt").string(), dir);
  ASSERT_EQ(r.status, 0) << r.output;
  const auto end = e2e::ReadJson(dir / "end.json")["components"]["TripeaksGame"];
  EXPECT_EQ(end["state"], "GameStateGameOverWin");
  EXPECT_EQ(end["score"], score);
}

}  // namespace
