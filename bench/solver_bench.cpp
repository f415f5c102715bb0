// How long the player waits behind the loader for a winnable deal of board "B1".
//
// BM_SolverDeals plays 1,000 seeded deals headless at 60 frames a second and
// reports the frames from the board's start to the start of play and the
// solver's restarts (mean, median, 95th percentile), and checks every line by
// replaying it on paper.
//
// BM_SolverWaitP95 takes the 95th-percentile deal and runs it as the executable
// does: frames paced at 60 a second until the deal, then, while the board solves
// behind its loader, frames back to back without drawing or pacing, on the real
// clock. It times the wall time from the deal to the start of play.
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

#include "content/content.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/class_resets.h"
#include "game/game_event_manager.h"
#include "game/tripeaks_card.h"
#include "game/tripeaks_extra.h"
#include "game/tripeaks_game.h"
#include "game/tripeaks_spare.h"
#include "engine/render/render_system.h"
#include "platform/desktop/cairo_text_service.h"
#include "platform/sdl/sdl_platform.h"

namespace {

constexpr int kDeals = 1000;
constexpr uint64_t kFirstSeed = 1;
constexpr double kFrame = 1.0 / 60.0;
// A deal that has not started by then counts as stuck.
constexpr int kFrameLimit = 500000;

struct DealResult {
  uint64_t seed = 0;
  int frames = 0;  // board start to start of play, both frames counted
  int restarts = 0;
  bool started = false;
  bool lineWins = false;
  bool tableauValuesInRange = false;
};

TripeaksGame* Board(eng::Engine& e) {
  eng::GameObject* o = e.Find("tgame");
  return o ? o->GetComponent<TripeaksGame>() : nullptr;
}

// Replays the solver's line on paper: every draw takes the stock's top card in
// dealt order, every play takes a card whose covering cards have all gone and
// whose rank is next to the waste card's. The line wins when the tableau ends
// empty.
bool LineWins(const TripeaksGame& g, const TripeaksExtra& stock) {
  const auto& line = g.usedSolverCardsArray;
  if (line.empty() || !line[0].get()) return false;
  std::map<std::string, bool> gone;
  for (auto& r : g.cards) gone[r->gameObject()->name()] = r->location != TripeaksCard::IN_NO_TRAY;
  size_t nextStock = 0;
  int waste = line[0]->cardValue;
  for (size_t i = 1; i < line.size(); ++i) {
    const TripeaksCard* c = line[i].get();
    if (!c) return false;
    if (c->location == TripeaksCard::IN_EXTRA_TRAY) {
      if (nextStock >= stock.cards.size() || stock.cards[nextStock].get() != c) return false;
      ++nextStock;
    } else if (c->location == TripeaksCard::IN_NO_TRAY) {
      for (const std::string& over : c->CoveringCardNames())
        if (!gone[over]) return false;
      if (!TripeaksExtra::IsFailed(waste, c->cardValue)) return false;
      gone[c->gameObject()->name()] = true;
    } else {
      return false;
    }
    waste = c->cardValue;
  }
  return std::all_of(gone.begin(), gone.end(), [](const auto& kv) { return kv.second; });
}

bool TableauValuesInRange(const TripeaksGame& g) {
  for (size_t i = 1; i < g.usedSolverCardsArray.size(); ++i) {
    const TripeaksCard* c = g.usedSolverCardsArray[i].get();
    if (c && c->location == TripeaksCard::IN_NO_TRAY && (c->unprocessedCardValue < 14 || c->unprocessedCardValue > 52))
      return false;
  }
  return true;
}

DealResult PlayDeal(eng::Engine& e, eng::ManualClock& clock, uint64_t seed) {
  DealResult r;
  r.seed = seed;
  eng::Random::Seed(seed);
  e.LoadSceneNow("B1");
  while (r.frames < kFrameLimit) {
    clock.Advance(kFrame);
    e.Frame();
    ++r.frames;
    if (GameEventManager::state == GameEventManager::GameStatePlaying) {
      r.started = true;
      break;
    }
  }
  TripeaksGame* g = Board(e);
  TripeaksExtra* x = g ? g->extraScript.get() : nullptr;
  if (g && x) {
    r.restarts = x->numberOfTimesSolveHasBeenRestarted;
    r.lineWins = r.started && LineWins(*g, *x);
    r.tableauValuesInRange = TableauValuesInRange(*g);
  }
  return r;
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
  std::vector<DealResult> deals;
  Summary frames, restarts;
  uint64_t p95Seed = 0;  // a deal whose frame count is the 95th percentile
  int p95Frames = 0;
  int stuck = 0, lineFails = 0, valueFails = 0;
};

const Distribution& Deals() {
  static const Distribution d = [] {
    Distribution out;
    eng::log::SetLevel(eng::log::Level::Warn);
    auto clock = std::make_shared<eng::ManualClock>();
    eng::EngineOptions eo;
    eo.clock = clock;
    eng::Engine e(eo);
    RegisterClassResets(e);
    content::RegisterContent(e);
    std::vector<int> frames, restarts;
    for (int i = 0; i < kDeals; ++i) {
      DealResult r = PlayDeal(e, *clock, kFirstSeed + uint64_t(i));
      frames.push_back(r.frames);
      restarts.push_back(r.restarts);
      out.stuck += !r.started;
      out.lineFails += r.started && !r.lineWins;
      out.valueFails += !r.tableauValuesInRange;
      out.deals.push_back(r);
    }
    out.frames = Summarise(frames);
    out.restarts = Summarise(restarts);
    for (const DealResult& r : out.deals)
      if (r.frames == out.frames.p95) {
        out.p95Seed = r.seed;
        out.p95Frames = r.frames;
        break;
      }
    return out;
  }();
  return d;
}

void BM_SolverDeals(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Deals().deals.size());
  const Distribution& d = Deals();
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
BENCHMARK(BM_SolverDeals)->Iterations(1)->Unit(benchmark::kSecond);

// The executable's loop around one deal: events in, a frame, then drawing and
// pacing only when the board is not building its deal.
void BM_SolverWaitP95(benchmark::State& state) {
  const Distribution& d = Deals();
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
  for (auto _ : state) {
    eng::Engine e;  // the real clock
    RegisterClassResets(e);
    e.render().SetTextService(text);
    content::RegisterContent(e);
    e.onRender = [&] {
      if (!TripeaksGame::WantsFastFrames()) window.Present(e);
    };
    eng::Random::Seed(d.p95Seed);
    e.LoadSceneNow("B1");
    using Clock = std::chrono::steady_clock;
    Clock::time_point dealtAt{}, nextFrame = Clock::now();
    bool dealt = false;
    solvingFrames = 0;
    for (int frames = 0; frames < kFrameLimit; ++frames) {
      window.PumpEvents(e);
      e.Frame();
      if (!dealt && GameEventManager::state == GameEventManager::GameStateSolving) {
        dealt = true;
        dealtAt = Clock::now();
      } else if (dealt && GameEventManager::state == GameEventManager::GameStateSolving) {
        ++solvingFrames;
      }
      if (GameEventManager::state == GameEventManager::GameStatePlaying) break;
      if (!TripeaksGame::WantsFastFrames()) {
        nextFrame += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(nextFrame);
      }
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - dealtAt).count();
    if (GameEventManager::state != GameEventManager::GameStatePlaying) {
      state.SkipWithError("the deal never started");
      return;
    }
    state.SetIterationTime(seconds);
  }
  state.counters["seed"] = double(d.p95Seed);
  state.counters["frames_p95_at_60fps"] = d.p95Frames;
  state.counters["solving_frames"] = solvingFrames;
}
BENCHMARK(BM_SolverWaitP95)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
