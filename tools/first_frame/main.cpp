// Times the game's start-up from the outside: exec to the first frame on screen.
//
//   first_frame [--runs N] [--settle SECONDS] -- /path/to/tripeaks [ARGS...]
//
// Each run starts the command with its log on a pipe, stamps the moment the line
// "first frame shown" arrives (measured from just before exec, so loading the
// program and its libraries counts), lets it run --settle seconds more (the start-
// up work left for later happens then), stops it with SIGTERM and reads its peak
// resident memory from the kernel. Prints every run, then the minimum, median and
// maximum. Needs a display for a windowed run (DISPLAY, e.g. under Xvfb).
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
  double firstFrameMs = -1;
  double peakMb = 0;
};

Run RunOnce(char** argv, double settleSeconds) {
  Run r;
  int fds[2];
  if (pipe(fds) != 0) {
    std::perror("first_frame: pipe");
    std::exit(1);
  }
  const Clock::time_point began = Clock::now();
  const pid_t pid = fork();
  if (pid < 0) {
    std::perror("first_frame: fork");
    std::exit(1);
  }
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    dup2(fds[1], STDERR_FILENO);
    close(fds[0]);
    close(fds[1]);
    execv(argv[0], argv);
    std::perror("first_frame: exec");
    _exit(127);
  }
  close(fds[1]);
  std::string pending;
  Clock::time_point stopAt = Clock::now() + std::chrono::seconds(30);  // no first frame: give up
  bool seen = false;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(stopAt - Clock::now()).count();
    if (left <= 0) break;
    pollfd p{fds[0], POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
    char buf[4096];
    const ssize_t n = read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    pending.append(buf, static_cast<size_t>(n));
    if (!seen && pending.find("first frame shown") != std::string::npos) {
      seen = true;
      r.firstFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - began).count();
      stopAt = Clock::now() + std::chrono::milliseconds(static_cast<int>(settleSeconds * 1000));
    }
    if (pending.size() > 65536) pending.erase(0, pending.size() - 1024);
  }
  kill(pid, SIGTERM);
  int status = 0;
  rusage ru{};
  wait4(pid, &status, 0, &ru);
  close(fds[0]);
  r.peakMb = static_cast<double>(ru.ru_maxrss) / 1024.0;  // kilobytes on Linux
  return r;
}

void PrintSpread(const char* what, std::vector<double> v) {
  if (v.empty()) return;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  const double median = n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
  std::printf("%-22s min %8.1f  median %8.1f  max %8.1f\n", what, v.front(), median, v.back());
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 10;
  double settle = 1.0;
  int i = 1;
  for (; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--")) {
      ++i;
      break;
    }
    if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (!std::strcmp(argv[i], "--settle") && i + 1 < argc) {
      settle = std::max(0.0, std::atof(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: first_frame [--runs N] [--settle SECONDS] -- /path/to/tripeaks [ARGS...]\n");
      return 2;
    }
  }
  if (i >= argc) {
    std::fprintf(stderr, "first_frame: no command after --\n");
    return 2;
  }
  std::vector<double> frames, peaks;
  int missing = 0;
  for (int k = 0; k < runs; ++k) {
    const Run r = RunOnce(argv + i, settle);
    std::printf("run %2d: first frame %s%.1f ms, peak resident %.1f MB\n", k + 1, r.firstFrameMs < 0 ? "never, " : "",
                std::max(0.0, r.firstFrameMs), r.peakMb);
    if (r.firstFrameMs < 0)
      ++missing;
    else
      frames.push_back(r.firstFrameMs);
    peaks.push_back(r.peakMb);
  }
  PrintSpread("exec -> first frame ms", frames);
  PrintSpread("peak resident MB", peaks);
  if (missing) std::printf("%d runs showed no first frame\n", missing);
  return missing ? 1 : 0;
}
