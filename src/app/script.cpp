/*
 * Turns the text of an automation script into a list of commands, one for each line that holds
 * more than blanks or a comment. Each line is cut at its comment, split into words and matched by
 * its first word; the branch for that command checks the arguments and stores them. The first bad
 * line ends the parse with a message and an empty command list, so no script is half accepted.
 */
#include "app/script.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <sstream>

namespace app {
namespace {

// Splits at any whitespace, so the "\r" of a Windows line end is dropped; a blank line gives an
// empty list.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

bool ToInt(const std::string& s, int& v) {
  // from_chars takes no leading space or plus sign and reports overflow; the end check refuses
  // "12x". v may already hold 12 then, so callers must go by the result.
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && p == s.data() + s.size();
}

// A finite number only: "nan" and "inf" read as floats, but no command can use them.
bool ToFloat(const std::string& s, float& v) {
  // stof throws when the text starts with no number or the number is out of range, and both become
  // false. It also stops quietly at the first odd character: "0.5x" gives used 3 for a size of 4
  // and is refused.
  try {
    size_t used = 0;
    v = std::stof(s, &used);
    return used == s.size() && std::isfinite(v);
  } catch (...) {
    return false;
  }
}

bool InUnit(float v) { return v >= 0 && v <= 1; }

// Object names may contain spaces: the rest of the line is the name.
std::string Rest(const std::string& line, const std::string& word) {
  // The word must occur in the line. Callers pass the line's first word, so the first match is the
  // command itself: "click click me" leaves "click me".
  size_t at = line.find(word);
  std::string r = line.substr(at + word.size());
  size_t a = r.find_first_not_of(" \t");
  size_t b = r.find_last_not_of(" \t\r");
  return a == std::string::npos ? "" : r.substr(a, b - a + 1);
}

}  // namespace

ParsedScript ParseScript(const std::string& text, const std::string& fileName, bool (*isKeyName)(const std::string&)) {
  using K = ScriptCommand::Kind;
  ParsedScript out;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  // Returns a copy of the emptied result, so a caller can write "return fail(...)"; the message
  // starts with the file and the current line.
  auto fail = [&](const std::string& msg) {
    out.error = fmt::format("{}:{}: {}", fileName, lineNo, msg);
    out.commands.clear();
    return out;
  };
  while (std::getline(in, raw)) {
    // Counted before blank lines are skipped, so messages match the line numbers an editor shows.
    ++lineNo;
    // Cuts at the first "#" anywhere, so an object or file name cannot contain one. Without a "#",
    // find gives npos and the whole line stays.
    std::string line = raw.substr(0, raw.find('#'));
    auto w = Words(line);
    if (w.empty()) continue;
    const std::string& cmd = w[0];
    // Quit is only a starting value: each branch that does not fail sets its own kind.
    ScriptCommand c{K::Quit, {}, 0, 0, 0, 0, lineNo};
    // The command word counts too, so n arguments make n + 1 words. It is tested first in each
    // condition, which keeps w[1] and later words from being read when they are absent.
    auto need = [&](size_t n) { return w.size() == n + 1; };
    if (cmd == "frames") {
      if (!need(1) || !ToInt(w[1], c.count) || c.count < 0) return fail("usage: frames N (N >= 0)");
      c.kind = K::Frames;
    } else if (cmd == "click" || cmd == "press") {
      c.arg = Rest(line, cmd);
      if (c.arg.empty()) return fail(fmt::format("usage: {} OBJECTNAME", cmd));
      c.kind = cmd == "click" ? K::Click : K::Press;
    } else if (cmd == "release") {
      if (!need(0)) return fail("usage: release");
      c.kind = K::Release;
    } else if (cmd == "tap") {
      if (!need(2) || !ToFloat(w[1], c.x) || !ToFloat(w[2], c.y)) return fail("usage: tap X Y (0..1)");
      if (!InUnit(c.x) || !InUnit(c.y)) return fail("tap coordinates must lie in 0..1");
      c.kind = K::Tap;
    } else if (cmd == "drag") {
      // Zero frames are allowed here, while hold and axis need at least one.
      if (!need(5) || !ToFloat(w[1], c.x) || !ToFloat(w[2], c.y) || !ToFloat(w[3], c.x2) || !ToFloat(w[4], c.y2) ||
          !ToInt(w[5], c.count) || c.count < 0 || c.count > 100000)
        return fail("usage: drag X1 Y1 X2 Y2 FRAMES (points in 0..1, FRAMES from 0 to 100000)");
      if (!InUnit(c.x) || !InUnit(c.y) || !InUnit(c.x2) || !InUnit(c.y2))
        return fail("drag coordinates must lie in 0..1");
      c.kind = K::Drag;
    } else if (cmd == "key") {
      if (!need(1)) return fail("usage: key NAME");
      c.arg = w[1];
      c.kind = K::Key;
    } else if (cmd == "hold") {
      if (!need(2) || !ToInt(w[2], c.count) || c.count < 1) return fail("usage: hold KEY FRAMES (FRAMES >= 1)");
      c.arg = w[1];
      c.kind = K::Hold;
    } else if (cmd == "axis") {
      if (!need(3) || !ToFloat(w[2], c.value) || !ToInt(w[3], c.count) || c.count < 1)
        return fail("usage: axis NAME VALUE FRAMES (VALUE a number from -1 to 1)");
      if (!(c.value >= -1 && c.value <= 1)) return fail("axis value must lie in -1..1");
      c.arg = w[1];
      c.kind = K::Axis;
    } else if (cmd == "scene") {
      if (!need(1)) return fail("usage: scene NAME");
      c.arg = w[1];
      c.kind = K::Scene;
    } else if (cmd == "dump" || cmd == "screenshot") {
      c.arg = Rest(line, cmd);
      if (c.arg.empty()) return fail(fmt::format("usage: {} FILE", cmd));
      c.kind = cmd == "dump" ? K::Dump : K::Screenshot;
    } else if (cmd == "sleep") {
      if (!need(1) || !ToFloat(w[1], c.value) || c.value < 0 || c.value > 60)
        return fail("usage: sleep SECONDS (0 to 60)");
      c.kind = K::Sleep;
    } else if (cmd == "resize") {
      int width = 0, height = 0;
      if (!need(2) || !ToInt(w[1], width) || !ToInt(w[2], height) || width < 16 || height < 16 || width > 16384 ||
          height > 16384)
        return fail("usage: resize W H (pixels, each from 16 to 16384)");
      // The size travels in the point's fields; a float holds whole numbers up to 16384 exactly.
      c.x = float(width);
      c.y = float(height);
      c.kind = K::Resize;
    } else if (cmd == "window") {
      // As the window system reports them: sent to the background and back, and
      // another window taking the focus.
      if (!need(1) || (w[1] != "minimized" && w[1] != "restored" && w[1] != "focus-lost" && w[1] != "focus-gained"))
        return fail("usage: window minimized|restored|focus-lost|focus-gained");
      c.arg = w[1];
      c.kind = K::Window;
    } else if (cmd == "quit") {
      if (!need(0)) return fail("usage: quit");
      c.kind = K::Quit;
    } else {
      return fail(fmt::format("unknown command \"{}\"", cmd));
    }
    // Key names are checked while parsing, so a misspelt one fails before the script runs. A null
    // isKeyName skips the check.
    if ((c.kind == K::Key || c.kind == K::Hold) && isKeyName)
      for (const std::string& key : ChordKeys(c.arg))
        if (!isKeyName(key)) return fail(fmt::format("unknown key \"{}\"", key));
    out.commands.push_back(std::move(c));
  }
  return out;
}

// Splits at each plus sign: "a+b" finds it at 1, keeps "a", goes on from 2 and ends with "b".
// Empty pieces are kept, so "a+" gives "a" and "", and the list has at least one entry even for an
// empty text.
std::vector<std::string> ChordKeys(const std::string& arg) {
  std::vector<std::string> keys;
  size_t from = 0;
  while (true) {
    const size_t plus = arg.find('+', from);
    keys.push_back(arg.substr(from, plus == std::string::npos ? std::string::npos : plus - from));
    if (plus == std::string::npos) return keys;
    from = plus + 1;
  }
}

}  // namespace app
