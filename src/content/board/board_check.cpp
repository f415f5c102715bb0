/*
 * Checks boards by building them in the engine and reading back what the game objects report.
 * CheckCovering compares the covering cards found by the probes with the overlaps computed from
 * the layout, and collects disagreements as text. PlayWinnableDeal loads a scene with a given
 * seed, runs frames until play starts, and has SolverLineWins replay the solver's line card by
 * card. Both entry points load a scene into the engine they are given and advance its clock by
 * hand.
 */
#include "content/board/board_check.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "content/board/board_content.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "progress/deal_store.h"
#include "game/game_event_manager.h"
#include "game/tripeaks_card.h"
#include "game/tripeaks_extra.h"
#include "game/tripeaks_game.h"

namespace content::board {
namespace {

constexpr double kFrame = 1.0 / 60.0;
// Overlaps thinner than this are rounding, not cards lying over each other.
constexpr float kOverlapEpsilon = 0.01f;

// The shared extent on an axis is the card's size minus the distance between the two positions.
// Both axes must exceed the epsilon, so cards that merely touch do not count.
bool Overlap(const CardPlacement& a, const CardPlacement& b) {
  return kCardWidth - std::fabs(a.x - b.x) > kOverlapEpsilon && kCardHeight - std::fabs(a.y - b.y) > kOverlapEpsilon;
}

std::string Where(const BoardLayout& l, int i) {
  // Cards are numbered from one in messages, and a line of 0 is left out.
  const CardPlacement& c = l.cards[size_t(i)];
  return "card " + std::to_string(i + 1) + (c.line ? " (line " + std::to_string(c.line) + ")" : std::string());
}

}  // namespace

CoverReport CheckCovering(eng::Engine& engine, eng::ManualClock& clock, const BoardLayout& layout) {
  CoverReport r;
  const int n = int(layout.cards.size());
  r.tableauCards = n;
  r.coveredBy.assign(size_t(n), {});
  engine.RegisterScene("BoardCheck", [layout](eng::Engine& e) { BuildBoardScreen(e, layout); });
  if (!engine.LoadSceneNow("BoardCheck")) {
    r.problems.push_back("the board screen cannot be built");
    return r;
  }
  clock.Advance(kFrame);
  engine.Frame();

  // The cards carry random names; find each one's layout entry by its place.
  std::map<std::string, int> indexOf;
  for (game::TripeaksCard* c : engine.FindObjectsOfType<game::TripeaksCard>()) {
    const eng::Vec3 p = c->transform().position();
    for (int i = 0; i < n; ++i) {
      const CardPlacement& l = layout.cards[size_t(i)];
      // Depth is compared too, as cards can share a position on different levels. A name already
      // matched keeps its first entry.
      if (std::fabs(p.x - l.x) < 1e-3f && std::fabs(p.y - l.y) < 1e-3f && c->depth == l.depth &&
          !indexOf.count(c->gameObject()->name())) {
        indexOf[c->gameObject()->name()] = i;
        break;
      }
    }
  }
  // Entries without a matching card stay null and are reported below.
  std::vector<game::TripeaksCard*> byIndex(size_t(n), nullptr);
  for (game::TripeaksCard* c : engine.FindObjectsOfType<game::TripeaksCard>())
    if (auto it = indexOf.find(c->gameObject()->name()); it != indexOf.end()) byIndex[size_t(it->second)] = c;

  for (int i = 0; i < n; ++i) {
    if (!byIndex[size_t(i)]) {
      r.problems.push_back(Where(layout, i) + ": not on the built board");
      continue;
    }
    for (const std::string& name : byIndex[size_t(i)]->CoveringCardNames()) {
      auto it = indexOf.find(name);
      if (it == indexOf.end()) {
        r.problems.push_back(Where(layout, i) + ": a probe hits \"" + name + "\", which is no tableau card");
        continue;
      }
      r.coveredBy[size_t(i)].push_back(it->second);
    }
  }

  // Everything that lies over card i by the probes, directly or through the cards
  // it records (those cannot leave before what lies over them).
  std::vector<std::set<int>> above(static_cast<size_t>(n));
  std::vector<int> state(size_t(n), 0);  // 0 new, 1 on the path, 2 done
  std::vector<int> chain(size_t(n), 1);
  // Depth-first walk towards the covering cards. A card is finished after those over it, so their
  // sets can be merged as they stand: if 0 is covered by 1 and 1 by 2, card 0 ends with {1, 2} and
  // a chain of 3.
  std::function<void(int)> visit = [&](int i) {
    state[size_t(i)] = 1;
    for (int j : r.coveredBy[size_t(i)]) {
      // Meeting a card still on the path means a cycle. It is reported and skipped, which also
      // keeps the recursion from running forever.
      if (state[size_t(j)] == 1) {
        r.problems.push_back(Where(layout, i) + " and " + Where(layout, j) + " cover each other");
        continue;
      }
      if (state[size_t(j)] == 0) visit(j);
      above[size_t(i)].insert(j);
      above[size_t(i)].insert(above[size_t(j)].begin(), above[size_t(j)].end());
      chain[size_t(i)] = std::max(chain[size_t(i)], chain[size_t(j)] + 1);
    }
    state[size_t(i)] = 2;
  };
  for (int i = 0; i < n; ++i)
    if (state[size_t(i)] == 0) visit(i);

  for (int i = 0; i < n; ++i) {
    const CardPlacement& a = layout.cards[size_t(i)];
    if (r.coveredBy[size_t(i)].empty()) ++r.freeAtStart;
    r.longestChain = std::max(r.longestChain, chain[size_t(i)]);
    // First direction: what the probes recorded must overlap the card and have a greater depth.
    for (int j : r.coveredBy[size_t(i)]) {
      const CardPlacement& b = layout.cards[size_t(j)];
      if (!Overlap(a, b) || b.depth <= a.depth)
        r.problems.push_back(Where(layout, i) + ": its probes find " + Where(layout, j) + ", which does not lie over it");
    }
    // Second direction: what overlaps the card from a greater depth must be known to the probes.
    // Being reached through another covering card is enough, hence `above` and not `coveredBy`.
    for (int j = 0; j < n; ++j) {
      if (j == i || !Overlap(a, layout.cards[size_t(j)])) continue;
      const CardPlacement& b = layout.cards[size_t(j)];
      // Each pair comes up twice in these loops; `j > i` reports it once.
      if (b.depth == a.depth && j > i)
        r.problems.push_back(Where(layout, i) + " and " + Where(layout, j) + " overlap at the same depth");
      else if (b.depth > a.depth && !above[size_t(i)].count(j))
        r.problems.push_back(Where(layout, i) + ": " + Where(layout, j) + " lies over it but its probes miss it");
    }
  }
  return r;
}

// Replays the line without changing the game: its first card starts the waste, and the rest are
// drawn from the stock or played from the tableau. It wins if no tableau card remains at the end;
// unused stock does not matter.
bool SolverLineWins(const game::TripeaksGame& g, const game::TripeaksExtra& stock) {
  const auto& line = g.usedSolverCardsArray;
  if (line.empty() || !line[0].get()) return false;
  std::map<std::string, bool> gone;
  // Cards that have already left the tableau count as gone from the start, so they neither block
  // others nor need playing.
  for (auto& c : g.cards) gone[c->gameObject()->name()] = c->location != game::TripeaksCard::IN_NO_TRAY;
  size_t nextStock = 0;
  int waste = line[0]->cardValue;
  for (size_t i = 1; i < line.size(); ++i) {
    const game::TripeaksCard* c = line[i].get();
    if (!c) return false;
    if (c->location == game::TripeaksCard::IN_EXTRA_TRAY) {
      // Stock cards must come in the order of the stock's array; skipping one or taking one twice
      // fails.
      if (nextStock >= stock.cards.size() || stock.cards[nextStock].get() != c) return false;
      ++nextStock;
    } else if (c->location == game::TripeaksCard::IN_NO_TRAY) {
      for (const std::string& over : c->CoveringCardNames())
        if (!gone[over]) return false;
      // Despite its name, a true result is what allows the card onto the waste here.
      if (!game::TripeaksExtra::IsFailed(waste, c->cardValue)) return false;
      gone[c->gameObject()->name()] = true;
    } else {
      return false;
    }
    // Drawn and played cards alike become the new waste card.
    waste = c->cardValue;
  }
  return std::all_of(gone.begin(), gone.end(), [](const auto& kv) { return kv.second; });
}

DealReport PlayWinnableDeal(eng::Engine& e, eng::ManualClock& clock, const std::string& scene, uint64_t seed,
                            int frameLimit, double solverBudgetSeconds) {
  DealReport r;
  r.seed = seed;
  // Seeded before the scene loads, so random numbers drawn while it is built already follow this
  // seed.
  eng::Random::Seed(seed);
  // The deal of this seed, not one the board kept from an earlier check.
  progress::DealStore::Forget(game::TripeaksGame::WorldOfScreen(scene));
  // A scene that fails to load returns a report with just the seed filled in.
  if (!e.LoadSceneNow(scene)) return r;
  // A negative budget keeps the game's own. The value is set after loading but before the first
  // frame run here.
  if (solverBudgetSeconds >= 0)
    if (eng::GameObject* o = e.Find(game::TripeaksGame::kBoardObjectName))
      if (auto* g = o->GetComponent<game::TripeaksGame>()) g->solverBudgetSeconds = solverBudgetSeconds;
  // Stops at the first frame in the playing state, which is counted too, or at the limit; 600
  // frames are ten seconds on the clock.
  while (r.frames < frameLimit) {
    clock.Advance(kFrame);
    e.Frame();
    ++r.frames;
    if (game::GameEventManager::state == game::GameEventManager::GameStatePlaying) {
      r.started = true;
      break;
    }
  }
  eng::GameObject* o = e.Find("tgame");
  game::TripeaksGame* g = o ? o->GetComponent<game::TripeaksGame>() : nullptr;
  game::TripeaksExtra* x = g ? g->extraScript.get() : nullptr;
  if (g && x) {
    r.restarts = x->numberOfTimesSolveHasBeenRestarted;
    // Without a start the line is not replayed and does not count as a win, though the restarts
    // are still reported.
    r.lineWins = r.started && SolverLineWins(*g, *x);
  }
  return r;
}

}  // namespace content::board
