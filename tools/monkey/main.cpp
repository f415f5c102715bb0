// Random input over every screen: runs the game headless (the sanitizer build) with
// scripts of random taps, mouse clicks and drags, keys, controller buttons, stick
// moves, waits, window resizes and screen loads, from random screens, window shapes, seeds and kinds of deal, and checks
// after each run that nothing crashed, no sanitizer spoke, every state dump is valid
// and the game's invariants hold. A run whose game quits before its script ends (the
// title's back keys and Quit do that) goes on in a new game from the next line.
//
//   monkey [--exe PATH] [--events N] [--runs R] [--jobs J] [--seed S] [--work DIR]
//
// J runs go at once, each lane with its own preference folder, in which the stored
// statistics must only grow from run to run.
//
// Exit status 0 when every check held; the figures and each fault go to stdout.
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <mutex>
#include <sstream>
#include <thread>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The menu screens; the board screens are those whose layout files the game has.
std::vector<std::string> kScreens = {"SplashScene", "TitleScene", "WorldSelectScene", "LevelSelectScene",
                                     "CardSetSelectScene", "HelpScene", "LoadingScene", "LoadingLevelSelectScene",
                                     "Widgets"};
const std::vector<std::string> kKeys = {"Escape", "Home", "Menu", "Return", "KeypadEnter", "Space", "UpArrow",
                                        "DownArrow", "LeftArrow", "RightArrow", "Backspace", "F11",
                                        "JoystickButton0", "JoystickButton1", "JoystickButton2", "JoystickButton3",
                                        "JoystickButton7"};
const std::vector<std::string> kAxes = {"Horizontal", "Vertical", "JoystickXAxis", "JoystickYAxis"};
const std::vector<std::string> kSizes = {"540x1260", "720x1280", "768x1024", "1280x720", "1680x720", "333x517"};

struct Options {
  fs::path exe = "build/asan/tripeaks";
  int events = 3000;
  int runs = 6;
  int jobs = 1;
  unsigned seed = 1;
  fs::path work = fs::temp_directory_path() / "tripeaks-monkey";
};

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The stored statistics: every "world<W>", "world<W>wins" and "world<W>loses" value.
std::map<std::string, long> Statistics(const fs::path& prefsFile) {
  std::map<std::string, long> out;
  json j = json::parse(ReadAll(prefsFile), nullptr, false);
  if (!j.is_object() || !j.contains("values") || !j["values"].is_object()) return out;
  for (auto& [key, entry] : j["values"].items()) {
    if (key.rfind("world", 0) != 0 || key.find("_") != std::string::npos || key.find("isUnlocked") != std::string::npos)
      continue;
    if (entry.is_object() && entry.contains("v") && entry["v"].is_number_integer()) out[key] = entry["v"].get<long>();
  }
  return out;
}

void CollectDialogs(const json& nodes, int& visible) {
  for (auto& n : nodes) {
    if (n.contains("state") && n["state"].is_object())
      for (auto& [type, st] : n["state"].items())
        if (st.is_object() && st.value("visible", false) && type.find("Dialog") != std::string::npos) ++visible;
    if (n.contains("children")) CollectDialogs(n["children"], visible);
  }
}

// The invariants a state dump must show; each broken one is a line in `faults`.
void CheckDump(const json& d, std::vector<std::string>& faults, const std::string& where) {
  auto fault = [&](const std::string& what) { faults.push_back(where + ": " + what); };
  if (!d.is_object() || !d.contains("scene") || !d.contains("objects")) return fault("not a state dump");
  const json& comps = d.value("components", json::object());
  bool paused = false;
  if (comps.contains("TripeaksGame")) {
    const json& g = comps["TripeaksGame"];
    const std::string state = g.value("state", "");
    paused = state == "GameStatePaused";
    if (state != "GameStateGenerating" && state != "GameStateSolving" && g.contains("cards")) {
      std::vector<int> seen(53, 0);
      int count = 0;
      for (auto& c : g["cards"]) {
        const int v = c.value("value", -1);
        if (v < 1 || v > 52) {
          fault("a card holds the value " + std::to_string(v) + " in " + state);
          continue;
        }
        ++seen[v];
        ++count;
      }
      if (count != 52) fault("the board holds " + std::to_string(count) + " cards");
      for (int v = 1; v <= 52; ++v)
        if (seen[v] > 1) fault("the value " + std::to_string(v) + " is dealt twice");
    }
  }
  for (auto& [type, st] : comps.items())
    if (st.is_object() && st.value("paused", false)) paused = true;
  int visible = 0;
  CollectDialogs(d["objects"], visible);
  if (visible > 1) fault(std::to_string(visible) + " dialogs are visible at once");
  const double ts = d.value("timeScale", 1.0);
  if (ts != 1.0 && !paused && visible == 0 && d.value("visibleDialog", json()).is_null())
    fault("time scale " + std::to_string(ts) + " outside a pause");
}

struct RunOutcome {
  int events = 0;
  int clicks = 0;  // mouse clicks at a point
  int drags = 0;   // mouse drags
  int dumps = 0;
  int restarts = 0;  // the game quit before its script's end and was started again
  double seconds = 0;
};

// One run is its script played to the end: when the game quits before it (the
// title's Escape, B or Quit, which a random script often reaches), it is started
// again on the same preference folder from a random screen, and plays on from the
// line after the one it stopped at, so a run keeps its length.
RunOutcome RunOnce(const Options& o, std::mt19937& rng, int run, int events, const fs::path& prefsDir,
                   std::vector<std::string>& faults) {
  auto pick = [&](const std::vector<std::string>& v) { return v[rng() % v.size()]; };
  auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
  const fs::path dir = o.work / ("run" + std::to_string(run));
  fs::create_directories(dir);
  const std::string size = pick(kSizes);
  const bool randomDeal = rng() % 2 == 0;

  RunOutcome out;
  std::vector<std::string> lines;
  auto line = [&](const std::string& text) { lines.push_back(text); };
  std::ostringstream first;
  first << "frames " << (rng() % 60);
  line(first.str());
  int dumps = 0;
  for (int i = 0; i < events; ++i) {
    std::ostringstream c;
    const int kind = static_cast<int>(rng() % 100);
    if (kind < 26) {
      c << "tap " << uniform(0, 1) << " " << uniform(0, 1);
    } else if (kind < 34) {
      // A mouse click: down and up at one point, which also leaves touch mode.
      const double x = uniform(0, 1), y = uniform(0, 1);
      c << "drag " << x << " " << y << " " << x << " " << y << " 0";
      ++out.clicks;
    } else if (kind < 40) {
      // A mouse drag, most often sideways (the paging planes) or up and down (the lists).
      const double x = uniform(0, 1), y = uniform(0, 1);
      const int way = static_cast<int>(rng() % 3);
      const double x2 = way == 1 ? x : uniform(0, 1), y2 = way == 0 ? y : uniform(0, 1);
      c << "drag " << x << " " << y << " " << x2 << " " << y2 << " " << (1 + rng() % 30);
      ++out.drags;
    } else if (kind < 62) {
      c << "key " << pick(kKeys);
    } else if (kind < 69) {
      c << "hold " << pick(kKeys) << " " << (1 + rng() % 40);
    } else if (kind < 79) {
      c << "axis " << pick(kAxes) << " " << uniform(-1, 1) << " " << (1 + rng() % 30);
    } else if (kind < 95) {
      c << "frames " << (rng() % 90);
    } else if (kind < 97) {
      // The window dragged to a new shape, from a sliver to a large monitor.
      c << "resize " << (16 + rng() % 2545) << " " << (16 + rng() % 2545);
    } else {
      c << "scene " << pick(kScreens);
    }
    line(c.str());
    if (i % 400 == 399) line("dump " + (dir / ("dump" + std::to_string(dumps++) + ".json")).string());
  }

  const fs::path finalDump = dir / "final.json";
  const auto t0 = std::chrono::steady_clock::now();
  out.events = events;
  for (size_t from = 0, leg = 0; from < lines.size(); ++leg) {
    std::ofstream script(dir / ("script" + std::to_string(leg) + ".txt"));
    for (size_t i = from; i < lines.size(); ++i) script << lines[i] << "\n";
    script.close();
    const std::string start = pick(kScreens);
    const unsigned seed = rng();
    const fs::path log = dir / ("leg" + std::to_string(leg) + ".log");
    // Leaks are checked, but for the system libraries' (tests/support/lsan.supp).
    const std::string cmd = "ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 LSAN_OPTIONS=suppressions=" TRIPEAKS_LSAN_FILE
                            " UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 " +
                            o.exe.string() + " --headless --frames 5 --prefs-dir " + prefsDir.string() + " --scene " +
                            start + " --size " + size + " --seed " + std::to_string(seed) +
                            (randomDeal ? " --random-deal" : "") + " --script " +
                            (dir / ("script" + std::to_string(leg) + ".txt")).string() + " --dump-state " +
                            finalDump.string() + " >" + log.string() + " 2>&1";
    const int raw = std::system(cmd.c_str());
    const std::string where = "run " + std::to_string(run) + " leg " + std::to_string(leg) + " (" + start + ", " +
                              size + ", seed " + std::to_string(seed) + (randomDeal ? ", random deal" : "") + ", " +
                              dir.string() + ")";
    const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    const std::string text = ReadAll(log);
    for (const char* sign : {"runtime error", "AddressSanitizer", "LeakSanitizer", "Assertion", "terminate called"})
      if (text.find(sign) != std::string::npos) faults.push_back(where + ": the log reports \"" + sign + "\"");
    if (status != 0) {
      faults.push_back(where + ": exit status " + std::to_string(status));
      break;
    }
    CheckDump(json::parse(ReadAll(finalDump), nullptr, false), faults, where + " final dump");
    ++out.dumps;
    // Where the game stopped before the script's end, if it did.
    const std::string mark = "the game ended at line ";
    const size_t at = text.find(mark);
    if (at == std::string::npos) break;
    const long stopped = std::strtol(text.c_str() + at + mark.size(), nullptr, 10);
    if (text.find("CustomApplicationQuit") == std::string::npos && text.find("QuitShortcut") == std::string::npos)
      faults.push_back(where + ": the game ended at line " + std::to_string(stopped) + " without being asked to quit");
    if (stopped < 1) break;
    from += size_t(stopped);
    ++out.restarts;
  }
  out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  for (int k = 0; k < dumps; ++k) {
    const fs::path p = dir / ("dump" + std::to_string(k) + ".json");
    if (!fs::exists(p)) continue;  // a leg quit on the line that would have written it
    CheckDump(json::parse(ReadAll(p), nullptr, false), faults, "run " + std::to_string(run) + " dump " + std::to_string(k));
    ++out.dumps;
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i], v = argv[i + 1];
    if (a == "--exe") o.exe = v;
    else if (a == "--events") o.events = std::atoi(v.c_str());
    else if (a == "--runs") o.runs = std::max(1, std::atoi(v.c_str()));
    else if (a == "--jobs") o.jobs = std::max(1, std::atoi(v.c_str()));
    else if (a == "--seed") o.seed = static_cast<unsigned>(std::strtoul(v.c_str(), nullptr, 10));
    else if (a == "--work") o.work = v;
    else {
      std::fprintf(stderr, "usage: monkey [--exe PATH] [--events N] [--runs R] [--jobs J] [--seed S] [--work DIR]\n");
      return 2;
    }
  }
  if (!fs::exists(o.exe)) {
    std::fprintf(stderr, "monkey: no game at %s\n", o.exe.string().c_str());
    return 2;
  }
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(o.exe.parent_path() / "assets" / "boards", ec))
    if (e.path().extension() == ".txt") kScreens.push_back(e.path().stem().string());
  fs::remove_all(o.work);
  fs::create_directories(o.work);
  std::vector<std::string> faults;
  int events = 0, dumps = 0, clicks = 0, drags = 0, restarts = 0;
  double seconds = 0;
  std::mutex mutex;
  auto lane = [&](int j) {
    const fs::path prefsDir = o.work / ("prefs" + std::to_string(j));
    fs::create_directories(prefsDir);
    std::mt19937 rng(o.seed * 7919u + static_cast<unsigned>(j));
    std::map<std::string, long> stats;
    for (int r = j; r < o.runs; r += o.jobs) {
      const int n = o.events / o.runs + (r < o.events % o.runs ? 1 : 0);
      std::vector<std::string> found;
      RunOutcome out = RunOnce(o, rng, r, n, prefsDir, found);
      const auto now = Statistics(prefsDir / "prefs.json");
      for (auto& [key, before] : stats) {
        auto it = now.find(key);
        if (it == now.end() || it->second < before)
          found.push_back("run " + std::to_string(r) + ": the stored \"" + key + "\" went from " +
                          std::to_string(before) + " to " + (it == now.end() ? "nothing" : std::to_string(it->second)));
      }
      stats = now;
      std::lock_guard<std::mutex> lock(mutex);
      events += out.events;
      clicks += out.clicks;
      drags += out.drags;
      dumps += out.dumps;
      restarts += out.restarts;
      seconds += out.seconds;
      faults.insert(faults.end(), found.begin(), found.end());
    }
  };
  std::vector<std::thread> lanes;
  for (int j = 0; j < std::min(o.jobs, o.runs); ++j) lanes.emplace_back(lane, j);
  for (auto& t : lanes) t.join();
  std::printf("monkey: %d runs, %d events (%d mouse clicks, %d mouse drags), %d state dumps checked, %d restarts "
              "after the game quit before its script's end, %.1f s of game runs, %zu faults\n",
              o.runs, events, clicks, drags, dumps, restarts, seconds, faults.size());
  // Mouse mode and the page drags are among what a run must exercise.
  if (events >= 200 && (clicks == 0 || drags == 0)) {
    std::printf("  the runs made no mouse click or no mouse drag\n");
    return 1;
  }
  for (const auto& f : faults) std::printf("  %s\n", f.c_str());
  return faults.empty() ? 0 : 1;
}
