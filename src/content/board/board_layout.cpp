/*
 * Turns the text of a board file into a checked list of card places, with a built-in board to fall
 * back on. Loading by name builds the path, reads the file up to a size limit and hands its bytes
 * to the parser, which gives up at the first bad line. Failure travels up as an empty optional,
 * already logged, and only the by-name loader replaces it with the built-in board.
 */
#include "content/board/board_layout.h"

#include <charconv>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/small_file.h"

namespace content::board {
namespace {

// The views point into the text behind `line` and must not outlive it. A carriage return counts as
// a blank, so files with CRLF line ends parse the same.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
    if (i > start) out.push_back(line.substr(start, i - start));
  }
  return out;
}

// The whole word must be used up: "1.5x" stops at the x and fails. from_chars also accepts "inf"
// and "nan", which the isfinite test turns away.
bool ParseFloat(std::string_view s, float& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end && std::isfinite(out);
}

bool InRange(float x, float y) { return std::fabs(x) <= kMaxCoordinate && std::fabs(y) <= kMaxCoordinate; }
const std::string kRangeMessage = "lies farther than " + std::to_string(int(kMaxCoordinate)) + " units from the centre";

bool ParseInt(std::string_view s, int& out) {
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}

}  // namespace

std::optional<BoardLayout> ParseBoardLayout(std::string_view text, const std::string& fileName) {
  BoardLayout layout;
  layout.source = fileName;
  int lineNo = 0;
  auto fail = [&](const std::string& why) -> std::optional<BoardLayout> {
    eng::log::Error("Board layout {}:{}: {}", fileName, lineNo, why);
    return std::nullopt;
  };
  bool haveStock = false, haveWaste = false, haveAnchor = false;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    // After the last line `pos` becomes size + 1, which ends the loop. A text ending in a newline
    // gives one more, empty line, which is skipped.
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    ++lineNo;
    // Cut before splitting, so that a comment after an item does not upset the word counts below.
    if (size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::vector<std::string_view> w = Words(line);
    if (w.empty()) continue;
    const std::string_view item = w[0];
    if (item == "card") {
      if (w.size() != 4) return fail("expected \"card <x> <y> <depth>\"");
      CardPlacement c;
      c.line = lineNo;
      if (!ParseFloat(w[1], c.x) || !ParseFloat(w[2], c.y)) return fail("card position is not a pair of numbers");
      if (!InRange(c.x, c.y)) return fail("the card " + kRangeMessage);
      if (!ParseInt(w[3], c.depth)) return fail("card depth is not a whole number");
      if (c.depth < 0 || c.depth > kMaxDepth) return fail("card depth must be 0 to " + std::to_string(kMaxDepth));
      // Only cards of equal depth are compared; two cards at one place with different depths are
      // accepted as a stack.
      for (const CardPlacement& o : layout.cards)
        if (o.depth == c.depth && std::fabs(o.x - c.x) < 1e-4f && std::fabs(o.y - c.y) < 1e-4f)
          return fail("a second card at the place of the card of line " + std::to_string(o.line));
      layout.cards.push_back(c);
      // Tested after adding, so card 51 passes and card 52 fails.
      if (int(layout.cards.size()) > kMaxTableauCards)
        return fail("more than " + std::to_string(kMaxTableauCards) + " tableau cards");
    } else if (item == "stock" || item == "waste" || item == "anchor") {
      if (w.size() != 3) return fail("expected \"" + std::string(item) + " <x> <y>\"");
      // A reference to the item's own flag, so one branch serves all three and still catches
      // repeats.
      bool& seen = item == "stock" ? haveStock : item == "waste" ? haveWaste : haveAnchor;
      if (seen) return fail("a second \"" + std::string(item) + "\" line");
      seen = true;
      eng::Vec2 p;
      if (!ParseFloat(w[1], p.x) || !ParseFloat(w[2], p.y)) return fail("position is not a pair of numbers");
      if (!InRange(p.x, p.y)) return fail("the " + std::string(item) + " " + kRangeMessage);
      (item == "stock" ? layout.stock : item == "waste" ? layout.waste : layout.anchor) = p;
    } else {
      return fail("unknown item \"" + std::string(item) + "\" (card, stock, waste or anchor)");
    }
  }
  // Not through `fail`, as no single line is to blame. Missing stock, waste or anchor lines are no
  // error: the defaults in BoardLayout stay.
  if (layout.cards.empty()) {
    eng::log::Error("Board layout {}: no cards", fileName);
    return std::nullopt;
  }
  return layout;
}

std::optional<BoardLayout> LoadBoardLayoutFile(const std::filesystem::path& file) {
  // Never a FIFO (it would block) or a device (a link to /dev/zero never ends).
  eng::SmallFile in = eng::ReadSmallFile(file, kMaxLayoutBytes);
  if (in.status != eng::SmallFile::Status::Read) {
    eng::log::Error("Board layout {}: cannot be read ({})", file.string(),
                    in.status == eng::SmallFile::Status::Missing ? "no such file" : in.error);
    return std::nullopt;
  }
  return ParseBoardLayout(in.bytes, file.string());
}

BoardLayout ClassicThreePeaksLayout() {
  BoardLayout layout;
  layout.source = "built-in";
  // Rows lie half a card height apart and are shifted by half a width, so each card overlaps two
  // of the next row. The first peak is at x = -7.5, its pair at -8.75 and -6.25, and those rest on
  // the row of nine at -10, -7.5 and -5.
  const float w = kCardWidth, dy = kCardHeight / 2;
  auto add = [&](float x, float y, int depth) { layout.cards.push_back({x, y, depth, 0}); };
  // Peaks: each of the three stands on two cards, which stand on the row of nine.
  for (int p = 0; p < 3; ++p) add((float(p) - 1) * 3 * w, 3 * dy, 1);
  for (int p = 0; p < 3; ++p)
    for (int i = 0; i < 2; ++i) add((float(p) - 1) * 3 * w + (float(i) - 0.5f) * w, 2 * dy, 2);
  for (int i = 0; i < 9; ++i) add((float(i) - 4) * w, dy, 3);
  for (int i = 0; i < 10; ++i) add((float(i) - 4.5f) * w, 0, 4);
  layout.anchor = {0, 0};
  return layout;
}

std::filesystem::path BoardLayoutPath(eng::Engine& engine, const std::string& boardName) {
  return engine.assetsFolder() / "boards" / (boardName + ".txt");
}

BoardLayout LoadBoardLayoutOrDefault(eng::Engine& engine, const std::string& boardName) {
  if (engine.assetsFolder().empty()) return ClassicThreePeaksLayout();  // already reported
  const std::filesystem::path file = BoardLayoutPath(engine, boardName);
  if (auto layout = LoadBoardLayoutFile(file)) return *layout;
  eng::log::Warn("Board layout for {}: using the classic three peaks instead", boardName);
  return ClassicThreePeaksLayout();
}

}  // namespace content::board
