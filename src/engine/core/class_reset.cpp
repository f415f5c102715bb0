/*
 * Keeps one process-wide list of callbacks that ResetAll runs in order of registration and keeps
 * for next time.
 */
#include "engine/core/class_reset.h"

#include <vector>

namespace eng {
namespace {
std::vector<std::function<void()>>& Resets() {
  // Made on first use, so static initialisers in other files can register at any point.
  static std::vector<std::function<void()>> r;
  return r;
}
}  // namespace

bool ClassReset::Register(std::function<void()> reset) {
  Resets().push_back(std::move(reset));
  return true;
}

void ClassReset::ResetAll() {
  for (auto& r : Resets()) r();
}

}  // namespace eng
