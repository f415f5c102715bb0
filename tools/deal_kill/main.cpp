// Crash safety of the stored deal: plays a scripted deal headless, SIGKILLs the game
// at a random moment, starts it again on the same folder and checks that the board
// it resumes is one the deal really had at rest: the last one stored before the kill
// (or the one before it, when the kill fell on a store), never a broken one, and
// never a deal the game had to set aside.
//
//   deal_kill [--exe PATH] [--runs N] [--jobs J] [--seed S] [--work DIR]
//
// A reference run first plays the moves once, dumping the board after each; every
// killed run plays the same moves on the same seed, so the board after k moves is
// the reference's k-th dump. Exit status 0 when every resume held; each fault goes
// to stdout.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e/board_simulation.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr int kMoves = 12;
const char* const kBoardArgs = "--headless --scene B1 --random-deal --fixed-dt 0.05";

std::string ReadText(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

json ReadJson(const fs::path& p) {
  std::ifstream in(p);
  return json::parse(in, nullptr, false);
}

// The board at rest as the store keeps it: every card's name, value, place and
// face, the piles, the undo history, the score and the streak.
json Settled(const json& dump) {
  const json& b = dump["components"]["TripeaksGame"];
  json cards = json::array();
  for (auto& c : b["cards"]) cards.push_back({c["name"], c["value"], c["location"], c["faceUp"]});
  return {{"cards", cards},       {"stock", b["stock"]}, {"waste", b["waste"]}, {"history", b["history"]},
          {"score", b["score"]},  {"streak", b["scoreMultiplier"]}};
}

int RunToEnd(const std::string& cmd) {
  const int raw = std::system(cmd.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// Starts the game, kills it after `delay`; false when it ended by itself first.
bool RunAndKill(const std::vector<std::string>& args, const fs::path& log, std::chrono::milliseconds delay) {
  const pid_t pid = fork();
  if (pid == 0) {
    FILE* out = std::freopen(log.c_str(), "w", stderr);
    if (out) dup2(fileno(stderr), 1);
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  std::this_thread::sleep_for(delay);
  const bool killed = ::kill(pid, SIGKILL) == 0;
  int status = 0;
  waitpid(pid, &status, 0);
  return killed && WIFSIGNALED(status);
}

std::vector<std::string> Split(const std::string& s) {
  std::vector<std::string> out;
  std::istringstream in(s);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path exe = fs::path(TRIPEAKS_BINARY_DIR) / "tripeaks";
  fs::path work = fs::temp_directory_path() / "tripeaks-deal-kill";
  int runs = 300, jobs = 4;
  unsigned seed = unsigned(std::random_device{}());
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string k = argv[i], v = argv[i + 1];
    if (k == "--exe") exe = v;
    else if (k == "--runs") runs = std::stoi(v);
    else if (k == "--jobs") jobs = std::max(1, std::stoi(v));
    else if (k == "--seed") seed = unsigned(std::stoul(v));
    else if (k == "--work") work = v;
    else {
      std::fprintf(stderr, "deal_kill: unknown option %s\n", k.c_str());
      return 2;
    }
  }
  std::error_code ec;
  fs::remove_all(work, ec);
  fs::create_directories(work);
  const std::string lsan = "LSAN_OPTIONS=suppressions=" TRIPEAKS_LSAN_FILE " ASAN_OPTIONS=detect_leaks=1 ";
  const std::string gameSeed = std::to_string(1 + seed % 100000);

  // The deal and its moves, then the reference: the board after every move.
  const fs::path ref = work / "reference";
  fs::create_directories(ref);
  std::ofstream(ref / "look.txt") << "frames 20\ndump " << (ref / "d0.json").string() << "\nquit\n";
  if (RunToEnd(lsan + exe.string() + " " + kBoardArgs + " --seed " + gameSeed + " --prefs-dir " +
               (ref / "look").string() + " --script " + (ref / "look.txt").string() + " >" +
               (ref / "look.log").string() + " 2>&1") != 0) {
    std::printf("deal_kill: the first look at the deal failed (%s)\n", (ref / "look.log").c_str());
    return 1;
  }
  e2e::Simulation sim = e2e::SimulationOf(ReadJson(ref / "d0.json")["components"]["TripeaksGame"]);
  // The help that opens over a first deal goes first, or it would take the clicks.
  std::string play = "frames 20\nkey Escape\nframes 5\n";
  std::string refScript = play + "dump " + (ref / "s0.json").string() + "\n";
  int moves = 0;
  for (; moves < kMoves; ++moves) {
    const std::string card = sim.Next();
    if (card.empty()) break;
    play += "click " + card + "\nframes 45\n";
    refScript += "click " + card + "\nframes 45\ndump " + (ref / ("s" + std::to_string(moves + 1) + ".json")).string() + "\n";
  }
  play += "quit\n";
  refScript += "quit\n";
  std::ofstream(ref / "play.txt") << refScript;
  const auto started = std::chrono::steady_clock::now();
  if (RunToEnd(lsan + exe.string() + " " + kBoardArgs + " --seed " + gameSeed + " --prefs-dir " +
               (ref / "prefs").string() + " --script " + (ref / "play.txt").string() + " >" +
               (ref / "play.log").string() + " 2>&1") != 0) {
    std::printf("deal_kill: the reference run failed (%s)\n", (ref / "play.log").c_str());
    return 1;
  }
  const auto span = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
  std::vector<json> states;
  for (int k = 0; k <= moves; ++k) states.push_back(Settled(ReadJson(ref / ("s" + std::to_string(k) + ".json"))));

  std::atomic<int> next{0}, faults{0}, resumed{0}, fresh{0}, ended{0};
  std::mutex outMutex;
  auto lane = [&](int laneNo) {
    std::mt19937 rng(seed + unsigned(laneNo) * 7919u);
    for (int run = next++; run < runs; run = next++) {
      const fs::path dir = work / ("run" + std::to_string(run));
      fs::create_directories(dir);
      std::ofstream(dir / "play.txt") << play;
      std::ofstream(dir / "look.txt") << "frames 8\ndump " << (dir / "after.json").string() << "\nquit\n";
      std::vector<std::string> args = Split(exe.string() + " " + kBoardArgs + " --seed " + gameSeed);
      for (const std::string& a : {std::string("--prefs-dir"), (dir / "prefs").string(), std::string("--script"),
                                   (dir / "play.txt").string()})
        args.push_back(a);
      std::uniform_int_distribution<int> when(int(span.count() / 4), std::max(300, int(span.count() * 8 / 10)));
      const bool killed = RunAndKill(args, dir / "killed.log", std::chrono::milliseconds(when(rng)));
      // Another seed: a board that comes back comes from the stored deal.
      const int rc = RunToEnd(lsan + exe.string() + " " + kBoardArgs + " --seed 424242 --prefs-dir " +
                              (dir / "prefs").string() + " --script " + (dir / "look.txt").string() + " >" +
                              (dir / "after.log").string() + " 2>&1");
      std::string fault;
      const json after = ReadJson(dir / "after.json");
      const std::string log = ReadText(dir / "after.log");
      // A run that finished before its moment came was never killed: it has nothing to
      // tell (a loaded machine plays the script faster than the dumping reference run).
      if (!killed) ++ended;
      else if (rc != 0 || after.is_discarded()) fault = "the run after the kill failed";
      else if (log.find("set aside") != std::string::npos) fault = "the stored deal was set aside";
      else if (after["components"]["TripeaksGame"]["resumed"] == true) {
        const json board = Settled(after);
        int k = -1;
        for (size_t i = 0; i < states.size(); ++i)
          if (states[i] == board) k = int(i);
        // The last store the killed run finished names its moves; a store under way
        // at the kill gives that one or the next.
        int logged = -1;
        const std::string killedLog = ReadText(dir / "killed.log");
        std::regex stored("stored the deal of world 1 after ([0-9]+) moves");
        for (std::sregex_iterator it(killedLog.begin(), killedLog.end(), stored), end; it != end; ++it)
          logged = std::stoi((*it)[1]);
        if (k < 0) fault = "the resumed board is none the deal had at rest";
        else if (logged >= 0 && k != logged && k != logged + 1)
          fault = "resumed after " + std::to_string(k) + " moves, the last store was after " + std::to_string(logged);
        else ++resumed;
      } else if (ReadText(dir / "killed.log").find("stored the deal") != std::string::npos) {
        fault = "a stored deal did not come back";
      } else {
        ++fresh;  // killed before play began: nothing was stored yet
      }
      std::lock_guard<std::mutex> lock(outMutex);
      if (!fault.empty()) {
        ++faults;
        std::printf("deal_kill: run %d: %s (%s)\n", run, fault.c_str(), dir.c_str());
      } else {
        fs::remove_all(dir, ec);
      }
    }
  };
  std::vector<std::thread> lanes;
  for (int j = 0; j < jobs; ++j) lanes.emplace_back(lane, j);
  for (auto& t : lanes) t.join();
  std::printf(
      "deal_kill: %d runs, %d resumed a stored board, %d killed before the first store, %d ended before the kill, "
      "%d faults (seed %u)\n",
      runs, resumed.load(), fresh.load(), ended.load(), faults.load(), seed);
  return faults == 0 ? 0 : 1;
}
