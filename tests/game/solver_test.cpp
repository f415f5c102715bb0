// Winnable deals: every line the solver builds wins when played, its tableau
// values avoid the first suit range, a stock that runs dry restarts the attempt
// with the stock as dealt, and the end game nearly always plays the last card.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "cards/card.h"
#include "engine/render/mesh.h"
#include "engine/render/renderers.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "progress/deal_store.h"

using board_test::BoardTest;

namespace {

std::vector<std::string> Names(const std::vector<eng::Ref<game::TripeaksCard>>& list) {
  std::vector<std::string> out;
  for (auto& r : list) out.push_back(r->gameObject()->name());
  return out;
}

class SolverTest : public BoardTest {
 protected:
  // Builds the board screen without stepping into the deal.
  void OpenBoard(const content::board::BoardLayout& layout) {
    content::board::RegisterBoardContent(*e.engine);
    MarkTutorialSeen();
    e->RegisterScene("TestBoard", [layout](eng::Engine& en) { content::board::BuildBoardScreen(en, layout); });
    ASSERT_TRUE(e->LoadSceneNow("TestBoard"));
  }
  // The board with solver debugging on, dealt and waiting for steps by key.
  void OpenDebugBoard(const content::board::BoardLayout& layout) {
    OpenBoard(layout);
    game()->DEBUG_SOLVER = true;
    StepSeconds(0.3);
    ASSERT_EQ(game::GameEventManager::state, game::GameEventManager::GameStateSolving);
  }
};

// Plays each deal's line as a player would, one click a frame, and checks that
// every click moved its card and that the deal is won with the score the moves
// make.
TEST_F(SolverTest, EveryLineWinsItsDealAndPlaysNoCardOfTheFirstSuitRange) {
  const content::board::BoardLayout layout = content::board::ClassicThreePeaksLayout();
  content::board::RegisterBoardContent(*e.engine);
  MarkTutorialSeen();
  e->RegisterScene("TestBoard", [layout](eng::Engine& en) { content::board::BuildBoardScreen(en, layout); });
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    eng::Random::Seed(seed);
    ASSERT_TRUE(e->LoadSceneNow("TestBoard"));
    StepSeconds(0.3);
    ASSERT_TRUE(StepUntilPlaying(kSolverFrameLimit));
    game::TripeaksGame* g = game();
    ASSERT_EQ(g->usedSolverCardsArray.front().get(), wasteTop());

    std::vector<bool> held(53, false);
    for (auto& r : g->cards) {
      const int v = r->unprocessedCardValue;
      ASSERT_TRUE(v >= 1 && v <= 52);
      EXPECT_FALSE(held[size_t(v)]) << v;
      held[size_t(v)] = true;
    }
    const std::vector<eng::Ref<game::TripeaksCard>> line = g->usedSolverCardsArray;
    int expected = 0, streak = 0, plays = 0;
    for (size_t i = 1; i < line.size(); ++i) {
      game::TripeaksCard* c = line[i].get();
      const bool fromTableau = c->location == game::TripeaksCard::IN_NO_TRAY;
      if (fromTableau) {
        EXPECT_GE(c->unprocessedCardValue, 14);
        EXPECT_LE(c->unprocessedCardValue, 52);
        expected += 10 * ++streak;
        ++plays;
      } else {
        ASSERT_EQ(c, stockTop()) << "move " << i << " draws out of order";
        expected -= 1;
        streak = 0;
      }
      g->PlaybackSolver();
      ASSERT_EQ(c->location, game::TripeaksCard::IN_SPARE_TRAY) << "move " << i << " was refused";
      e.Step();  // the cards it uncovered see it gone
    }
    EXPECT_EQ(plays, int(layout.cards.size()));
    StepSeconds(2.2);
    EXPECT_EQ(game::GameEventManager::state, game::GameEventManager::GameStateGameOverWin);
    EXPECT_EQ(g->score, expected);
  }
}

TEST_F(SolverTest, AStockRunDryRestartsWithTheFirstWasteCardAndTheStockAsDealt) {
  OpenDebugBoard(board_test::SmallLayout());
  game::TripeaksGame* g = game();
  game::TripeaksCard* first = wasteTop();
  const std::vector<std::string> dealt = Names(extra()->cards);
  std::vector<eng::Vec3> tableauAt;
  for (size_t k = 0; k < 4; ++k) tableauAt.push_back(tableau(k)->transform().position());

  // Solver steps until both cards over card 0 are played, which frees it; then
  // the rest of the stock drawn the way the solver draws.
  auto uncovered = [&] {
    return tableau(1)->location == game::TripeaksCard::IN_SPARE_TRAY &&
           tableau(2)->location == game::TripeaksCard::IN_SPARE_TRAY;
  };
  for (int i = 0; i < 200 && !uncovered(); ++i) {
    g->HandleSolverDebugKey();
    e.Step();
  }
  ASSERT_TRUE(uncovered());
  ASSERT_TRUE(tableau(0)->isFree);
  while (!extra()->cards.empty()) extra()->MoveTopMostToSpareCard(false);
  e.Step();
  ASSERT_EQ(extra()->numberOfTimesSolveHasBeenRestarted, 0);

  g->HandleSolverDebugKey();
  EXPECT_EQ(extra()->numberOfTimesSolveHasBeenRestarted, 1);
  EXPECT_EQ(extra()->numberOfTimesSolveLoopHasBeenEntered, 1);
  ASSERT_GE(g->usedSolverCardsArray.size(), 1u);
  EXPECT_EQ(g->usedSolverCardsArray[0].get(), first);
  EXPECT_EQ(spare()->cards.front().get(), first);
  ASSERT_LE(spare()->cards.size(), 2u);
  // The step that restarted goes on with one move: a draw, or a tableau play.
  std::vector<std::string> expectedStock = dealt;
  if (spare()->cards.size() == 2 && wasteTop()->cardMovement->beforeSolverLocation == game::TripeaksCard::IN_EXTRA_TRAY)
    expectedStock.erase(expectedStock.begin());
  EXPECT_EQ(Names(extra()->cards), expectedStock);
  for (const auto& r : extra()->cards) {
    EXPECT_FALSE(r->usedBySolver);
    EXPECT_FALSE(r->isOpen);
    EXPECT_EQ(r->transform().position().x, extra()->transform().position().x);
  }
  for (size_t k = 0; k < 4; ++k) {
    if (tableau(k)->location != game::TripeaksCard::IN_NO_TRAY) continue;
    EXPECT_EQ(tableau(k)->transform().position(), tableauAt[k]) << k;
  }
  // Its coverers are back, so card 0 is covered again, already for the step that
  // restarted.
  EXPECT_FALSE(tableau(0)->isFree);
  EXPECT_EQ(tableau(0)->location, game::TripeaksCard::IN_NO_TRAY);
}

TEST_F(SolverTest, WithDebuggingTheBoardShowsAndWaitsForTheKey) {
  OpenDebugBoard(board_test::SmallLayout());
  EXPECT_FALSE(e->Find("Loader"));  // hidden at the deal
  EXPECT_FALSE(e->unpacedFrames);
  StepSeconds(1);
  EXPECT_EQ(extra()->numberOfTimesSolveLoopHasBeenEntered, 0);
  EXPECT_EQ(game()->usedSolverCardsArray.size(), 1u);
  game()->HandleSolverDebugKey();
  EXPECT_EQ(extra()->numberOfTimesSolveLoopHasBeenEntered, 1);
}

TEST_F(SolverTest, FastFramesAreWantedOnlyWhileTheLoaderCoversASolvingBoard) {
  OpenBoard(board_test::SmallLayout());
  EXPECT_FALSE(e->unpacedFrames);  // before the deal
  // Up to the frame of the deal: the next one may already finish the line.
  for (int i = 0; i < 30 && game::GameEventManager::state != game::GameEventManager::GameStateSolving; ++i) e.Step();
  ASSERT_EQ(game::GameEventManager::state, game::GameEventManager::GameStateSolving);
  EXPECT_TRUE(e->unpacedFrames);
  ASSERT_TRUE(StepUntilPlaying(kSolverFrameLimit));
  EXPECT_FALSE(e->unpacedFrames);
}

TEST_F(SolverTest, ATableauTooLargeForTheSolverIsDealtAtRandom) {
  content::board::BoardLayout l;
  l.source = "test";
  for (int k = 0; k < game::TripeaksGame::kMaxSolverTableauCards + 1; ++k)
    l.cards.push_back({3.0f * float(k % 8) - 12, 4.0f * float(k / 8), 1, 0});
  l.stock = {-2, -6};
  l.waste = {2, -6};
  eng::log::SetCapture(true);
  eng::log::ClearCaptured();
  OpenBoard(l);
  StepSeconds(0.25);
  eng::log::SetCapture(false);
  EXPECT_EQ(game::GameEventManager::state, game::GameEventManager::GameStatePlaying);
  EXPECT_FALSE(game()->autoSolve);
  EXPECT_NE(eng::log::Captured().find("at most 39"), std::string::npos) << eng::log::Captured();
  EXPECT_EQ(extra()->cards.size(), 11u);
}

// The card the solver picks, over many rolls, for stock sizes E and free tableau
// counts F around the end-game rule.
TEST_F(SolverTest, TheEndGameNearlyAlwaysPlaysTheLastFreeCard) {
  LoadBoard(board_test::SmallLayout());
  game::TripeaksGame* g = game();
  struct Case {
    int stock, free;
    double tableauShare;
  } cases[] = {
      {4, 1, 0.96},          // end game: 96 in 100
      {5, 1, 0.71 * 0.91},   // a draw above 70, then above 90
      {4, 2, 0.71 * 0.91},
      {4, 3, 0.91},          // small stock, several free cards: only the roll above 90
  };
  for (const Case& c : cases) {
    // Free cards 1, 2 and 3 (card 0 lies under 1 and 2); keep the first c.free.
    for (size_t k = 1; k <= 3; ++k) {
      tableau(k)->location = k <= size_t(c.free) ? game::TripeaksCard::IN_NO_TRAY : game::TripeaksCard::IN_SPARE_TRAY;
      tableau(k)->usedBySolver = false;
    }
    for (size_t i = 0; i < extra()->cards.size(); ++i)
      extra()->cards[i]->location =
          int(i) < c.stock ? game::TripeaksCard::IN_EXTRA_TRAY : game::TripeaksCard::IN_SPARE_TRAY;
    ASSERT_EQ(g->GetNumberOfExtraCards(), c.stock);
    ASSERT_EQ(g->GetNumberOfFreePyramidCards(), c.free);
    eng::Random::Seed(7);
    const int n = 20000;
    int fromTableau = 0;
    for (int i = 0; i < n; ++i) {
      game::TripeaksCard* pick = g->GetUnblockedCardForSolver();
      ASSERT_NE(pick, nullptr);
      if (pick->location == game::TripeaksCard::IN_NO_TRAY)
        ++fromTableau;
      else ASSERT_EQ(pick, stockTop());
    }
    EXPECT_NEAR(double(fromTableau) / n, c.tableauShare, 0.01) << "E=" << c.stock << " F=" << c.free;
  }
}

TEST_F(SolverTest, ACompatibleValueIsANeighbourRankOutsideTheFirstSuitRange) {
  LoadBoard(board_test::SmallLayout());
  struct Case {
    int waste;
    std::vector<int> ranks;
  } cases[] = {{1, {13, 2}}, {13, {12, 1}}, {7, {6, 8}}};
  for (const Case& c : cases) {
    SetWasteRank(c.waste);
    std::vector<int> seen;
    for (int i = 0; i < 400; ++i) {
      const int v = game()->GetSpareCardCompatibleValue();
      ASSERT_GE(v, 14);
      ASSERT_LE(v, 52);
      const int rank = game::TripeaksCard::RankOf(v);
      ASSERT_TRUE(rank == c.ranks[0] || rank == c.ranks[1]) << "rank " << rank << " on " << c.waste;
      if (std::find(seen.begin(), seen.end(), v) == seen.end()) seen.push_back(v);
    }
    EXPECT_EQ(seen.size(), 6u) << "two ranks in three suits each, on " << c.waste;
  }
}

// What a deal is: every card's value and place, the stock and waste piles in order,
// the solver's line and its counters.
struct Deal {
  std::vector<std::string> cards, stock, waste, line;
  int steps = 0, restarts = 0;
  bool fromModel = false;
};

void ExpectSameDeal(const Deal& a, const Deal& b) {
  EXPECT_EQ(a.cards, b.cards);
  EXPECT_EQ(a.stock, b.stock);
  EXPECT_EQ(a.waste, b.waste);
  EXPECT_EQ(a.line, b.line);
  EXPECT_EQ(a.steps, b.steps);
  EXPECT_EQ(a.restarts, b.restarts);
}

TEST_F(SolverTest, SeveralStepsAFrameDealExactlyWhatAStepAFrameDeals) {
  content::board::RegisterBoardContent(*e.engine);
  MarkTutorialSeen();
  for (const char* board : {"B1", "B17", "B39"})
    e->RegisterScene(board, [board](eng::Engine& en) {
      content::board::BuildBoardScreen(en, content::board::LoadBoardLayoutOrDefault(en, board));
    });
  // `stir`: something else draws from the engine's source while the board waits
  // to deal, so a line solved ahead on a copy of the board is not this deal's.
  // (The shuffle's permutation, drawn until it holds every card, soaks up a few
  // draws before it; a thousand it does not.)
  auto deal = [&](const char* board, uint64_t seed, double budget, int& solvingFrames, bool stir = false) {
    eng::Random::Seed(seed);
    progress::DealStore::Forget(game::TripeaksGame::WorldOfScreen(board));  // a new deal each time
    EXPECT_TRUE(e->LoadSceneNow(board));
    game::TripeaksGame* g = game();
    g->solverBudgetSeconds = budget;
    solvingFrames = 0;
    e.Step();  // the board starts: the state is the new board's from here on
    if (stir) {
      e.Step();
      for (int i = 0; i < 1000; ++i) e->random().Range(0, 100);
    }
    for (int i = 0; i < 100000 && game::GameEventManager::state != game::GameEventManager::GameStatePlaying; ++i) {
      solvingFrames += game::GameEventManager::state == game::GameEventManager::GameStateSolving;
      e.Step();
    }
    EXPECT_EQ(game::GameEventManager::state, game::GameEventManager::GameStatePlaying);
    Deal d;
    for (auto& r : g->cards)
      d.cards.push_back(r->gameObject()->name() + "=" + std::to_string(r->unprocessedCardValue) + "@" + r->location +
                        (r->isOpen ? " up" : " down"));
    d.stock = Names(extra()->cards);
    d.waste = Names(spare()->cards);
    d.line = Names(g->usedSolverCardsArray);
    d.steps = extra()->numberOfTimesSolveLoopHasBeenEntered;
    d.restarts = extra()->numberOfTimesSolveHasBeenRestarted;
    d.fromModel = g->dealtFromModel;
    return d;
  };
  for (const char* board : {"B1", "B17", "B39"})
    for (uint64_t seed : {1u, 7u, 23u}) {
      SCOPED_TRACE(std::string(board) + " seed " + std::to_string(seed));
      int stepFrames = 0, budgetFrames = 0, oneFrame = 0, stirred = 0;
      const Deal stepAFrame = deal(board, seed, 0, stepFrames);
      ASSERT_FALSE(stepAFrame.line.empty());
      EXPECT_FALSE(stepAFrame.fromModel);
      const Deal budget = deal(board, seed, game::TripeaksGame::kSolverBudgetSeconds, budgetFrames);
      ExpectSameDeal(budget, stepAFrame);
      EXPECT_TRUE(budget.fromModel) << "solved ahead while the board waited to deal";
      const Deal long_ = deal(board, seed, 5.0, oneFrame);
      ExpectSameDeal(long_, stepAFrame);
      EXPECT_TRUE(long_.fromModel);
      // With a draw in between, the board solves on the cards: the deal a step a
      // frame gives after the same draw.
      const Deal stirredAhead = deal(board, seed, 5.0, stirred, true);
      EXPECT_FALSE(stirredAhead.fromModel);
      ExpectSameDeal(stirredAhead, deal(board, seed, 0, stirred, true));
      if (stepAFrame.restarts == 0) {
        EXPECT_EQ(stepFrames, stepAFrame.steps + 1) << "a step a frame, and the step that starts play";
      }
      EXPECT_EQ(oneFrame, 1) << "a long enough budget solves in one frame";
      EXPECT_LE(budgetFrames, stepFrames);
    }
}

TEST_F(SolverTest, CardMeshesWaitBehindTheLoaderAndShowTheDealWhenPlayBegins) {
  OpenBoard(content::board::ClassicThreePeaksLayout());
  game::TripeaksGame* g = game();
  g->solverBudgetSeconds = 0;  // many solving frames to watch
  auto meshOf = [](game::TripeaksCard* c) {
    auto* f = c->proceduralCard->gameObject()->GetComponent<eng::MeshFilter>();
    return f ? f->mesh : nullptr;
  };
  for (int i = 0; i < 30 && game::GameEventManager::state != game::GameEventManager::GameStateSolving; ++i) e.Step();
  ASSERT_EQ(game::GameEventManager::state, game::GameEventManager::GameStateSolving);
  ASSERT_FALSE(g->useImage);
  e.Step();  // the stock cards made by the deal build their first mesh
  std::vector<std::shared_ptr<eng::Mesh>> dealt;
  for (auto& r : g->cards) dealt.push_back(meshOf(r.get()));
  int frames = 0;
  for (; frames < 100000 && game::GameEventManager::state == game::GameEventManager::GameStateSolving; ++frames) {
    e.Step();
    if (game::GameEventManager::state != game::GameEventManager::GameStateSolving) break;
    for (size_t k = 0; k < g->cards.size(); ++k)
      ASSERT_EQ(meshOf(g->cards[k].get()), dealt[k]) << "card " << k << " rebuilt behind the loader, frame " << frames;
  }
  ASSERT_GT(frames, 20);
  ASSERT_EQ(game::GameEventManager::state, game::GameEventManager::GameStatePlaying);
  // Every card shows its final value: building it again changes nothing.
  for (auto& r : g->cards) {
    SCOPED_TRACE(r->gameObject()->name() + " value " + std::to_string(r->unprocessedCardValue));
    const std::shared_ptr<eng::Mesh> shown = meshOf(r.get());
    ASSERT_NE(shown, nullptr);
    r->proceduralCard->Rebuild();
    const std::shared_ptr<eng::Mesh> fresh = meshOf(r.get());
    EXPECT_EQ(shown->vertices, fresh->vertices);
    EXPECT_EQ(shown->uv, fresh->uv);
  }
}

}  // namespace
