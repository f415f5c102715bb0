// Crash safety of the preference file.
//
//   prefs_crash kill [COUNT] [DIR]   a writer process saves ever newer preferences
//                                    while it is killed with SIGKILL at random
//                                    moments, COUNT times (default 1000); after each
//                                    kill the file must load, whole, as one of the
//                                    saves, never older than the one before
//   prefs_crash full DIR             DIR on a small file system: a save that finds
//                                    the disk full keeps the previous file and says
//                                    so; the next save, once there is room, succeeds
//
// Exit status 0 when every check held; the figures go to stdout.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"

namespace fs = std::filesystem;

namespace {

// Big enough that a save takes several writes to the disk.
std::string Payload(int generation) {
  std::string s;
  s.reserve(48 * 1024);
  while (s.size() < 48 * 1024) s += "generation " + std::to_string(generation) + ";";
  return s;
}

[[noreturn]] void Writer(const fs::path& file) {
  eng::PrefStore store(file);
  for (int g = store.GetInt("generation", 0) + 1;; ++g) {
    store.SetString("payload", Payload(g));
    store.SetInt("generation", g);
    store.SetFloat("musicVolume", static_cast<float>(g % 100) / 100.0f);
    store.Save();
  }
}

// Anything but the file itself and the writer's temporary files is a set-aside copy
// of a file found damaged.
int SetAsideCount(const fs::path& dir, const fs::path& file) {
  int n = 0;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (e.path() != file && name.find(".tmp") == std::string::npos) ++n;
  }
  return n;
}

int Kill(int count, const fs::path& dir) {
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "prefs.json";
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> delayUs(500, 60000);
  int lastGeneration = 0, failures = 0;
  std::set<int> seen;
  for (int k = 0; k < count; ++k) {
    const pid_t pid = fork();
    if (pid < 0) {
      std::perror("fork");
      return 2;
    }
    if (pid == 0) Writer(file);
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);

    if (!fs::exists(file)) {
      if (lastGeneration != 0) {
        std::printf("kill %d: the file is gone after generation %d was saved\n", k, lastGeneration);
        ++failures;
      }
      continue;
    }
    eng::PrefStore check(file);
    const int g = check.GetInt("generation", 0);
    if (SetAsideCount(dir, file) != 0) {
      std::printf("kill %d: the file was found damaged and set aside\n", k);
      ++failures;
      break;
    }
    if (g < lastGeneration || check.GetString("payload") != Payload(g)) {
      std::printf("kill %d: generation %d (after %d) is not a whole save\n", k, g, lastGeneration);
      ++failures;
    }
    lastGeneration = g;
    seen.insert(g);
  }
  std::printf("prefs_crash kill: %d kills, %zu different saves found, last generation %d, %d failures\n", count,
              seen.size(), lastGeneration, failures);
  return failures == 0 ? 0 : 1;
}

int Full(const fs::path& dir) {
  const fs::path file = dir / "prefs.json";
  const fs::path filler = dir / "filler";
  fs::remove(file);
  fs::remove(filler);
  int failures = 0;
  auto expect = [&](bool ok, const char* what) {
    std::printf("%s: %s\n", ok ? "ok" : "FAILED", what);
    failures += ok ? 0 : 1;
  };
  {
    eng::PrefStore store(file);
    store.SetString("payload", "old");
    expect(store.Save(), "the first save");
  }
  // Fill the disk to the last byte.
  {
    std::ofstream out(filler, std::ios::binary);
    const std::string block(4096, 'x');
    while (out.write(block.data(), block.size())) {
    }
  }
  eng::log::SetCapture(true);
  eng::log::ClearCaptured();
  eng::PrefStore store(file);
  store.SetString("payload", Payload(1));
  expect(!store.Save(), "a save on a full disk reports its failure");
  expect(eng::log::Captured().find("could not save") != std::string::npos, "the failure is logged");
  expect(eng::PrefStore(file).GetString("payload") == "old", "the previous file is kept and loads");
  fs::remove(filler);
  expect(store.Save(), "the next save succeeds once there is room");
  expect(eng::PrefStore(file).GetString("payload") == Payload(1), "the new file loads");
  eng::log::SetCapture(false);
  fs::remove(file);
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "kill") {
    const int count = argc > 2 ? std::atoi(argv[2]) : 1000;
    const fs::path dir = argc > 3 ? fs::path(argv[3]) : fs::temp_directory_path() / "tripeaks-prefs-crash";
    return Kill(count, dir);
  }
  if (mode == "full" && argc > 2) return Full(argv[2]);
  std::fprintf(stderr, "usage: prefs_crash kill [COUNT] [DIR] | prefs_crash full DIR\n");
  return 2;
}
