// How long the player waits behind the loader for a winnable deal, board by board
// ("B1" to "B40"; --benchmark_filter=/B7/ runs one).
//
// BM_SolverDeals/<board> plays 1,000 seeded deals headless at 60 frames a second,
// one solver step a frame, and reports the tableau size, the frames from the
// board's start to the start of play (the deal delay and the solver's steps) and
// the solver's restarts (mean, median, 95th percentile), and checks every line by
// replaying it on paper.
//
// BM_SolverWaitP95/<board> takes the 95th-percentile deal and runs it as the
// executable does: frames paced at 60 a second while the board waits to deal and
// solves the deal ahead on a copy of itself, then, while the board builds its
// deal behind the loader, frames back to back without drawing or pacing, on the
// real clock. It times the wall time from the start of the frame that deals to
// the start of play (what the player waits beyond the deal delay), and reports
// the real time of the solving ahead (within the board's budget a frame), the
// longest frame of the wait before the deal and the time from the load to play.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "content/board/board_check.h"
#include "content/board/board_content.h"
#include "content/board/board_layout.h"
#include "content/content.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "app/game_engine.h"
#include "game/game_event_manager.h"
#include "game/tripeaks_card.h"
#include "game/tripeaks_extra.h"
#include "game/tripeaks_game.h"
#include "game/tripeaks_spare.h"
#include "engine/render/render_system.h"
#include "platform/desktop/cairo_text_service.h"
#include "platform/sdl/sdl_platform.h"
#include "progress/level_manager.h"

namespace {

constexpr int kDeals = 1000;
constexpr uint64_t kFirstSeed = 1;
// A deal that has not started by then counts as stuck.
constexpr int kFrameLimit = 500000;

struct DealResult {
  content::board::DealReport deal;
  bool tableauValuesInRange = false;
};

bool TableauValuesInRange(const game::TripeaksGame& g) {
  for (size_t i = 1; i < g.usedSolverCardsArray.size(); ++i) {
    const game::TripeaksCard* c = g.usedSolverCardsArray[i].get();
    if (c && c->location == game::TripeaksCard::IN_NO_TRAY &&
        (c->unprocessedCardValue < 14 || c->unprocessedCardValue > 52))
      return false;
  }
  return true;
}

struct Summary {
  double mean = 0, median = 0;
  int p95 = 0, max = 0;
};

// Nearest-rank 95th percentile; the median of an even count is the mean of the
// middle two.
Summary Summarise(std::vector<int> v) {
  Summary s;
  if (v.empty()) return s;
  std::sort(v.begin(), v.end());
  s.mean = std::accumulate(v.begin(), v.end(), 0.0) / double(v.size());
  const size_t n = v.size();
  s.median = n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
  s.p95 = v[(n * 95 + 99) / 100 - 1];
  s.max = v.back();
  return s;
}

struct Distribution {
  int tableauCards = 0;
  std::vector<DealResult> deals;
  Summary frames, restarts;
  uint64_t p95Seed = 0;  // a deal whose frame count is the 95th percentile
  int p95Frames = 0;
  int stuck = 0, lineFails = 0, valueFails = 0;
};

Distribution Measure(const std::string& boardName) {
  Distribution out;
  eng::log::SetLevel(eng::log::Level::Warn);
  auto clock = std::make_shared<eng::ManualClock>();
  eng::EngineOptions eo;
  eo.clock = clock;
  std::unique_ptr<eng::Engine> made = app::MakeGameEngine(app::GameEngineOptions(eo));
  eng::Engine& e = *made;
  if (auto layout = content::board::LoadBoardLayoutFile(content::board::BoardLayoutPath(e, boardName)))
    out.tableauCards = int(layout->cards.size());
  std::vector<int> frames, restarts;
  for (int i = 0; i < kDeals; ++i) {
    DealResult r;
    // A step a frame: the frames count the solver's steps, which pick the slow deals.
    r.deal = content::board::PlayWinnableDeal(e, *clock, boardName, kFirstSeed + uint64_t(i), kFrameLimit, 0);
    eng::GameObject* o = e.Find("tgame");
    const game::TripeaksGame* g = o ? o->GetComponent<game::TripeaksGame>() : nullptr;
    r.tableauValuesInRange = g && TableauValuesInRange(*g);
    frames.push_back(r.deal.frames);
    restarts.push_back(r.deal.restarts);
    out.stuck += !r.deal.started;
    out.lineFails += r.deal.started && !r.deal.lineWins;
    out.valueFails += !r.tableauValuesInRange;
    out.deals.push_back(r);
  }
  out.frames = Summarise(frames);
  out.restarts = Summarise(restarts);
  for (const DealResult& r : out.deals)
    if (r.deal.frames == out.frames.p95) {
      out.p95Seed = r.deal.seed;
      out.p95Frames = r.deal.frames;
      break;
    }
  return out;
}

const Distribution& Deals(const std::string& boardName) {
  static std::map<std::string, Distribution> measured;
  auto it = measured.find(boardName);
  if (it == measured.end()) it = measured.emplace(boardName, Measure(boardName)).first;
  return it->second;
}

void BM_SolverDeals(benchmark::State& state, const std::string& boardName) {
  for (auto _ : state) benchmark::DoNotOptimize(Deals(boardName).deals.size());
  const Distribution& d = Deals(boardName);
  state.counters["tableau_cards"] = d.tableauCards;
  state.counters["frames_mean"] = d.frames.mean;
  state.counters["frames_median"] = d.frames.median;
  state.counters["frames_p95"] = d.frames.p95;
  state.counters["frames_max"] = d.frames.max;
  state.counters["restarts_mean"] = d.restarts.mean;
  state.counters["restarts_median"] = d.restarts.median;
  state.counters["restarts_p95"] = d.restarts.p95;
  state.counters["restarts_max"] = d.restarts.max;
  state.counters["p95_seed"] = double(d.p95Seed);
  state.counters["stuck"] = d.stuck;
  state.counters["line_fails"] = d.lineFails;
  state.counters["value_fails"] = d.valueFails;
}

// The executable's loop around one deal: events in, a frame, then drawing and
// pacing only when the board is not building its deal.
void BM_SolverWaitP95(benchmark::State& state, const std::string& boardName) {
  const Distribution& d = Deals(boardName);
  eng::log::SetLevel(eng::log::Level::Warn);
  platform::SdlPlatform window;
  platform::WindowOptions wo;
  wo.headless = true;
  wo.audio = false;
  std::string err;
  if (!window.Open(wo, err)) {
    state.SkipWithError(err.c_str());
    return;
  }
  auto text = std::make_shared<platform::CairoTextService>();
  int solvingFrames = 0;
  double aheadFrameMs = 0, loadToPlayMs = 0, aheadMs = 0;
  bool solvedAhead = false;
  for (auto _ : state) {
    app::GameEngineOptions go;  // the real clock
    go.text = text;
    std::unique_ptr<eng::Engine> made = app::MakeGameEngine(std::move(go));
    eng::Engine& e = *made;
    e.onRender = [&] {
      if (!e.unpacedFrames) window.Present(e);
    };
    eng::Random::Seed(d.p95Seed);
    using Clock = std::chrono::steady_clock;
    const Clock::time_point loadAt = Clock::now();
    e.LoadSceneNow(boardName);
    Clock::time_point dealtAt{}, nextFrame = Clock::now();
    bool dealt = false;
    solvingFrames = 0;
    for (int frames = 0; frames < kFrameLimit; ++frames) {
      window.PumpEvents(e);
      const Clock::time_point frameAt = Clock::now();
      const bool waiting = game::GameEventManager::state == game::GameEventManager::GameStateGenerating;
      e.Frame();
      if (waiting && game::GameEventManager::state == game::GameEventManager::GameStateGenerating)
        aheadFrameMs = std::max(aheadFrameMs, std::chrono::duration<double, std::milli>(Clock::now() - frameAt).count());
      if (!dealt && game::GameEventManager::state == game::GameEventManager::GameStateSolving) {
        dealt = true;
        dealtAt = frameAt;
      } else if (dealt && game::GameEventManager::state == game::GameEventManager::GameStateSolving) {
        ++solvingFrames;
      }
      if (game::GameEventManager::state == game::GameEventManager::GameStatePlaying) break;
      if (!e.unpacedFrames) {
        nextFrame += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(nextFrame);
      }
    }
    const Clock::time_point playAt = Clock::now();
    if (game::GameEventManager::state != game::GameEventManager::GameStatePlaying) {
      state.SkipWithError("the deal never started");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(playAt - dealtAt).count());
    loadToPlayMs = std::chrono::duration<double, std::milli>(playAt - loadAt).count();
    if (eng::GameObject* o = e.Find(game::TripeaksGame::kBoardObjectName))
      if (const auto* g = o->GetComponent<game::TripeaksGame>()) {
        solvedAhead = g->dealtFromModel;
        aheadMs = 1000 * g->solvedAheadSeconds;
      }
  }
  state.counters["ahead_frame_max_ms"] = aheadFrameMs;
  state.counters["load_to_play_ms"] = loadToPlayMs;
  state.counters["solved_ahead"] = solvedAhead;
  state.counters["ahead_solving_ms"] = aheadMs;
  state.counters["tableau_cards"] = d.tableauCards;
  state.counters["seed"] = double(d.p95Seed);
  state.counters["frames_p95_at_60fps"] = d.p95Frames;
  state.counters["solving_frames"] = solvingFrames;
}

const bool kRegistered = [] {
  for (int w = 1; w <= content::board::kWorldBoards; ++w) {
    const std::string name = progress::LevelManager::BoardNameOf(w);
    benchmark::RegisterBenchmark(("BM_SolverDeals/" + name).c_str(), BM_SolverDeals, name)
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
    benchmark::RegisterBenchmark(("BM_SolverWaitP95/" + name).c_str(), BM_SolverWaitP95, name)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(10);
  }
  return true;
}();

}  // namespace
