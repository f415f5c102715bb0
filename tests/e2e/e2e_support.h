#pragma once
// Runs the real executable headless and reads what it wrote.
#include <SDL_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace e2e {

inline std::filesystem::path Exe() { return std::filesystem::path(TRIPEAKS_BINARY_DIR) / "tripeaks"; }

struct TempDir {
  std::filesystem::path path;
  TempDir() {
    static int n = 0;
    path = std::filesystem::temp_directory_path() /
           ("tripeaks-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
    std::filesystem::create_directories(path);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path operator/(const std::string& s) const { return path / s; }
};

struct RunResult {
  int status = -1;
  std::string output;  // stdout and stderr
};

// The sanitizers' settings for a run of the game: leaks are checked, but for the
// system libraries' listed in tests/support/lsan.supp.
inline std::string SanitizerEnv() {
  return "ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 LSAN_OPTIONS=suppressions=" TRIPEAKS_LSAN_FILE " ";
}

// The game speaks English in every run unless a test asks otherwise: the desktop's
// language settings of whoever runs the tests are cleared, and `env` (say
// "LANGUAGE=de ") is set after that.
inline RunResult Run(const std::string& args, const TempDir& dir, const std::string& env = "") {
  std::string log = (dir / "run.log").string();
  std::string cmd = SanitizerEnv() + "LANGUAGE= LC_ALL= LC_MESSAGES= LANG=C.UTF-8 " + env + Exe().string() +
                    " --headless --prefs-dir " +
                    (dir / "prefs").string() + " " + args + " >" + log + " 2>&1";
  RunResult r;
  int raw = std::system(cmd.c_str());
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream in(log);
  std::stringstream ss;
  ss << in.rdbuf();
  r.output = ss.str();
  return r;
}

inline void WriteFile(const std::filesystem::path& p, const std::string& text) { std::ofstream(p) << text; }

inline nlohmann::json ReadJson(const std::filesystem::path& p) {
  std::ifstream in(p);
  return nlohmann::json::parse(in, nullptr, false);
}

// Finds the first object of that name anywhere in the dump's object tree.
inline const nlohmann::json* FindObject(const nlohmann::json& nodes, const std::string& name) {
  for (auto& n : nodes) {
    if (n.value("name", "") == name) return &n;
    if (n.contains("children"))
      if (auto* f = FindObject(n["children"], name)) return f;
  }
  return nullptr;
}

// An object's box in window pixels, from its "screenRect" in the dump.
struct Box {
  double x = 0, y = 0, w = 0, h = 0;
};
inline Box RectOf(const nlohmann::json& o) {
  const auto& r = o["screenRect"];
  return {r["x"].get<double>(), r["y"].get<double>(), r["width"].get<double>(), r["height"].get<double>()};
}
// `in` lies within `out`, give or take half a pixel.
inline bool Inside(const Box& in, const Box& out) {
  const double slack = 0.5;
  return in.x >= out.x - slack && in.y >= out.y - slack && in.x + in.w <= out.x + out.w + slack &&
         in.y + in.h <= out.y + out.h + slack;
}

struct Picture {
  int width = 0, height = 0;
  int distinctColours = 0;
  bool loaded = false;
};

inline Picture ReadPng(const std::filesystem::path& p) {
  Picture pic;
  SDL_Surface* s = IMG_Load(p.string().c_str());
  if (!s) return pic;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
  SDL_FreeSurface(s);
  if (!rgba) return pic;
  pic.loaded = true;
  pic.width = rgba->w;
  pic.height = rgba->h;
  // Count colours on a coarse grid: a blank frame has one.
  std::vector<uint32_t> seen;
  for (int y = 0; y < rgba->h; y += 7)
    for (int x = 0; x < rgba->w; x += 7) {
      uint32_t c = *reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4);
      if (std::find(seen.begin(), seen.end(), c) == seen.end() && seen.size() < 1000) seen.push_back(c);
    }
  pic.distinctColours = int(seen.size());
  SDL_FreeSurface(rgba);
  return pic;
}

}  // namespace e2e
