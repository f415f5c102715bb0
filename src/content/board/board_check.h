#pragma once
// Checks of a board layout as the game sees it: the board screen is built in an
// engine, the cards probe for the cards lying over them, and what they find is
// compared with the layout's geometry; winnable deals are played by the solver
// and their lines replayed. Shared by the board checker tool, the benchmark and
// the tests.
#include <cstdint>
#include <string>
#include <vector>

#include "content/board/board_layout.h"

namespace eng {
class Engine;
class ManualClock;
}  // namespace eng

namespace game {
class TripeaksGame;
class TripeaksExtra;
}  // namespace game

namespace content::board {

struct CoverReport {
  int tableauCards = 0;
  int freeAtStart = 0;
  // Cards in the longest chain from a free card down to the deepest covered one.
  int longestChain = 0;
  // For every layout card, the layout indices its probes found over it.
  std::vector<std::vector<int>> coveredBy;
  // Empty when the probes agree with the geometry.
  std::vector<std::string> problems;
};

// Builds the layout's board screen in `engine` (which must have the board content
// registered) and runs one frame, so every card has probed.
CoverReport CheckCovering(eng::Engine& engine, eng::ManualClock& clock, const BoardLayout& layout);

struct DealReport {
  uint64_t seed = 0;
  int frames = 0;  // board start to start of play, both counted
  int restarts = 0;
  bool started = false;
  bool lineWins = false;
};

// Seeds the random source, loads the board screen `scene` and steps frames of
// 1/60 s until play begins (or `frameLimit` frames have run), then replays the
// solver's line. A solver budget of 0 takes one solver step a frame, so the frames
// count the steps; below 0 leaves the board's own budget.
DealReport PlayWinnableDeal(eng::Engine& engine, eng::ManualClock& clock, const std::string& scene, uint64_t seed,
                            int frameLimit, double solverBudgetSeconds = -1);

// Replays the solver's line on paper: every draw takes the stock's top card in
// dealt order, every play takes a card whose covering cards have all gone and
// whose rank is next to the waste card's. True when the tableau ends empty.
bool SolverLineWins(const game::TripeaksGame& game, const game::TripeaksExtra& stock);

}  // namespace content::board
