// Developer tool: checks every board layout file and draws a picture of each.
//
//   board_check [--seeds N] [--pictures DIR] [--sheet FILE.png] [BOARD ...]
//
// For each board (default "B1" to "B40") it loads assets/boards/<BOARD>.txt (no
// fallback), checks the card count against what the winnable-deal generator can
// give values to, builds the board screen so the cards' probes find what lies over
// them and compares that with the geometry, counts the free cards at the start and
// the longest covering chain, and plays N seeded winnable deals (default 50),
// replaying every solver line. One line per board; the exit status is 1 when any
// board fails.
//
// --pictures writes DIR/<BOARD>.png, a small top view of the layout; --sheet puts
// all of them on one sheet, five across.
#include <cairo.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/board/board_check.h"
#include "content/board/board_content.h"
#include "content/board/board_layout.h"
#include "content/board/cairo_texture.h"
#include "content/content.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "app/game_engine.h"
#include "game/tripeaks_extra.h"
#include "game/tripeaks_game.h"

namespace {

constexpr int kPictureWidth = 320, kPictureHeight = 240;
constexpr int kSheetColumns = 5;
// A deal that has not started by then (over a minute of play time) fails.
constexpr int kFrameLimit = 6000;

struct Result {
  std::string name;
  std::optional<content::board::BoardLayout> layout;
  content::board::CoverReport cover;
  int deals = 0, won = 0, maxFrames = 0;
  std::vector<std::string> problems;
};

// The layout from above at (ox, oy): cards in their stacking order, free ones
// face up (cream), covered ones as backs shaded darker the deeper they lie in
// their covering chain; the stock as a fan, the waste pile outlined; the name,
// the card count and the free count underneath.
void DrawPicture(cairo_t* cr, double ox, double oy, const Result& r) {
  cairo_save(cr);
  cairo_translate(cr, ox, oy);
  cairo_rectangle(cr, 0, 0, kPictureWidth, kPictureHeight);
  cairo_set_source_rgb(cr, 0.09, 0.36, 0.2);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, 15);
  char caption[128];
  if (!r.layout) {
    std::snprintf(caption, sizeof caption, "%s: does not load", r.name.c_str());
    cairo_move_to(cr, 10, kPictureHeight / 2.0);
    cairo_show_text(cr, caption);
    cairo_restore(cr);
    return;
  }
  const content::board::BoardLayout& l = *r.layout;
  const float hw = content::board::kCardWidth / 2, hh = content::board::kCardHeight / 2;
  const int stockCards = 51 - int(l.cards.size());
  float x0 = std::min(l.stock.x - game::TripeaksExtra::kFanStep * float(stockCards), l.waste.x) - hw,
        x1 = l.waste.x + hw;
  float y0 = std::min(l.stock.y, l.waste.y) - hh, y1 = y0;
  for (const content::board::CardPlacement& c : l.cards) {
    x0 = std::min(x0, c.x - hw);
    x1 = std::max(x1, c.x + hw);
    y0 = std::min(y0, c.y - hh);
    y1 = std::max(y1, c.y + hh);
  }
  const double captionH = 24, pad = 8;
  const double s = std::min((kPictureWidth - 2 * pad) / (x1 - x0), (kPictureHeight - captionH - 2 * pad) / (y1 - y0));
  const double cx = kPictureWidth / 2.0 - s * (x0 + x1) / 2, cy = pad + s * y1;
  auto card = [&](float x, float y, double fr, double fg, double fb) {
    content::board::RoundedRect(cr, cx + s * (x - hw), cy - s * (y + hh), s * content::board::kCardWidth,
                                s * content::board::kCardHeight, s * 0.25);
    cairo_set_source_rgb(cr, fr, fg, fb);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.12);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  };
  // Chain level of each card: 0 for free cards, one more than the deepest card
  // lying over it otherwise.
  std::vector<int> level(l.cards.size(), -1);
  std::function<int(size_t)> levelOf = [&](size_t i) {
    if (level[i] >= 0) return level[i];
    level[i] = 0;
    int lv = 0;
    if (i < r.cover.coveredBy.size())
      for (int j : r.cover.coveredBy[i]) lv = std::max(lv, levelOf(size_t(j)) + 1);
    return level[i] = lv;
  };
  int deepest = 1;
  for (size_t i = 0; i < l.cards.size(); ++i) deepest = std::max(deepest, levelOf(i));
  std::vector<size_t> order(l.cards.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return l.cards[a].depth < l.cards[b].depth; });
  for (size_t i : order) {
    const double k = 1.0 - 0.55 * double(level[i]) / double(deepest);
    if (level[i] == 0)
      card(l.cards[i].x, l.cards[i].y, 0.98, 0.95, 0.86);
    else
      card(l.cards[i].x, l.cards[i].y, 0.25 * k, 0.4 * k, 0.85 * k);
  }
  for (int i = std::min(stockCards, 12) - 1; i >= 0; --i)
    card(l.stock.x - game::TripeaksExtra::kFanStep * float(i) * float(stockCards) / 12.0f, l.stock.y, 0.6, 0.2, 0.2);
  content::board::RoundedRect(cr, cx + s * (l.waste.x - hw), cy - s * (l.waste.y + hh), s * content::board::kCardWidth,
                              s * content::board::kCardHeight, s * 0.25);
  cairo_set_source_rgb(cr, 0.98, 0.85, 0.3);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);

  std::snprintf(caption, sizeof caption, "%s  %zu cards  %d free  chain %d%s", r.name.c_str(), l.cards.size(),
                r.cover.freeAtStart, r.cover.longestChain, r.problems.empty() ? "" : "  FAILS");
  if (r.problems.empty())
    cairo_set_source_rgb(cr, 1, 1, 1);
  else
    cairo_set_source_rgb(cr, 1, 0.4, 0.4);
  cairo_set_font_size(cr, 14);
  cairo_move_to(cr, pad, kPictureHeight - 8);
  cairo_show_text(cr, caption);
  cairo_restore(cr);
}

bool WritePng(cairo_surface_t* s, const std::string& file) {
  if (cairo_surface_write_to_png(s, file.c_str()) != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "board_check: cannot write %s\n", file.c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int seeds = 50;
  std::string pictures, sheet;
  std::vector<std::string> names;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--seeds" && i + 1 < argc) {
      seeds = std::max(0, std::atoi(argv[++i]));
    } else if (a == "--pictures" && i + 1 < argc) {
      pictures = argv[++i];
    } else if (a == "--sheet" && i + 1 < argc) {
      sheet = argv[++i];
    } else if (!a.empty() && a[0] != '-') {
      names.push_back(a);
    } else {
      std::fprintf(stderr, "usage: board_check [--seeds N] [--pictures DIR] [--sheet FILE.png] [BOARD ...]\n");
      return 2;
    }
  }
  if (names.empty())
    for (int w = 1; w <= content::board::kWorldBoards; ++w) names.push_back("B" + std::to_string(w));

  eng::log::SetLevel(eng::log::Level::Warn);
  auto clock = std::make_shared<eng::ManualClock>();
  eng::EngineOptions opts;
  opts.clock = clock;
  std::unique_ptr<eng::Engine> made = app::MakeGameEngine(app::GameEngineOptions(opts));
  eng::Engine& engine = *made;

  std::vector<Result> results;
  bool allOk = true;
  std::printf("%-5s %5s %5s %6s %8s %10s  %s\n", "board", "cards", "free", "chain", "won", "max frames", "problems");
  for (const std::string& name : names) {
    Result r;
    r.name = name;
    r.layout = content::board::LoadBoardLayoutFile(content::board::BoardLayoutPath(engine, name));
    if (!r.layout) {
      r.problems.push_back("the layout file does not load");
    } else {
      if (int(r.layout->cards.size()) > game::TripeaksGame::kMaxSolverTableauCards)
        r.problems.push_back("more than " + std::to_string(game::TripeaksGame::kMaxSolverTableauCards) +
                             " tableau cards: no winnable deal can be made");
      r.cover = content::board::CheckCovering(engine, *clock, *r.layout);
      r.problems.insert(r.problems.end(), r.cover.problems.begin(), r.cover.problems.end());
      if (!engine.HasScene(name)) r.problems.push_back("no board screen is registered under this name");
      if (r.problems.empty())
        for (int s = 1; s <= seeds; ++s) {
          const content::board::DealReport d =
              content::board::PlayWinnableDeal(engine, *clock, name, uint64_t(s), kFrameLimit);
          ++r.deals;
          r.won += d.lineWins;
          r.maxFrames = std::max(r.maxFrames, d.frames);
          if (!d.started)
            r.problems.push_back("seed " + std::to_string(s) + ": no winnable deal within " +
                                 std::to_string(kFrameLimit) + " frames");
          else if (!d.lineWins)
            r.problems.push_back("seed " + std::to_string(s) + ": the solver's line does not win");
        }
    }
    allOk = allOk && r.problems.empty();
    const int cardsN = r.layout ? int(r.layout->cards.size()) : 0;
    std::printf("%-5s %5d %5d %6d %4d/%-3d %10d  %s\n", name.c_str(), cardsN, r.cover.freeAtStart,
                r.cover.longestChain, r.won, r.deals, r.maxFrames, r.problems.empty() ? "none" : "");
    for (const std::string& p : r.problems) std::printf("      %s\n", p.c_str());
    std::fflush(stdout);
    results.push_back(std::move(r));
  }

  bool written = true;
  if (!pictures.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(pictures, ec);
    for (const Result& r : results) {
      cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kPictureWidth, kPictureHeight);
      cairo_t* cr = cairo_create(s);
      DrawPicture(cr, 0, 0, r);
      cairo_destroy(cr);
      written = WritePng(s, (std::filesystem::path(pictures) / (r.name + ".png")).string()) && written;
      cairo_surface_destroy(s);
    }
  }
  if (!sheet.empty()) {
    const int rows = (int(results.size()) + kSheetColumns - 1) / kSheetColumns;
    const int gap = 6;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSheetColumns * (kPictureWidth + gap) + gap,
                                                    std::max(1, rows) * (kPictureHeight + gap) + gap);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0.05, 0.05, 0.06);
    cairo_paint(cr);
    for (size_t i = 0; i < results.size(); ++i)
      DrawPicture(cr, gap + double(i % kSheetColumns) * (kPictureWidth + gap),
                  gap + double(i / kSheetColumns) * (kPictureHeight + gap), results[i]);
    cairo_destroy(cr);
    written = WritePng(s, sheet) && written;
    cairo_surface_destroy(s);
  }
  std::printf("%s\n", allOk ? "all boards pass" : "some boards fail");
  return allOk && written ? 0 : 1;
}
