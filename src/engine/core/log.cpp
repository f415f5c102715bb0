/*
 * Sends log lines, under one mutex, into an optional capture buffer and then, past a level check,
 * to a shared stderr logger.
 */
#include "engine/core/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <mutex>

namespace eng::log {
namespace {
Level gLevel = Level::Info;
bool gCapture = false;
std::string gCaptured;
// Outside services (the ads SDK) may write from their own threads.
std::mutex gMutex;

spdlog::logger& Logger() {
  static std::shared_ptr<spdlog::logger> logger = [] {
    // The _st logger does no locking of its own; Write calls it with gMutex held.
    auto l = spdlog::stderr_color_st("eng");
    l->set_pattern("[%H:%M:%S.%e] %^%l%$ %v");
    l->set_level(spdlog::level::debug);
    return l;
  }();
  return *logger;
}
}  // namespace

void Write(Level level, std::string_view text) {
  std::lock_guard<std::mutex> lock(gMutex);
  if (gCapture) {
    gCaptured.append(text);
    gCaptured.push_back('\n');
  }
  // Comes after the capture, so tests can see a Debug line even while the level is Warn.
  if (level < gLevel) return;
  switch (level) {
    // The text is passed as an argument, so braces in it are not read as a format.
    case Level::Debug: Logger().debug("{}", text); break;
    case Level::Info: Logger().info("{}", text); break;
    case Level::Warn: Logger().warn("{}", text); break;
    case Level::Error: Logger().error("{}", text); break;
    case Level::Off: break;
  }
}

void SetLevel(Level level) { gLevel = level; }
void SetCapture(bool on) { gCapture = on; }
const std::string& Captured() { return gCaptured; }
void ClearCaptured() {
  std::lock_guard<std::mutex> lock(gMutex);
  gCaptured.clear();
}

}  // namespace eng::log
