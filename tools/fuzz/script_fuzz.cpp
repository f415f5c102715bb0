// libFuzzer target: the automation script parser takes any bytes without a crash or
// undefined behaviour; a script it accepts has commands it can run, and a script it
// refuses says where.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/script.h"
#include "engine/core/log.h"
#include "engine/input/key.h"

namespace {
bool IsKeyName(const std::string& n) { return eng::KeyFromName(n) != eng::Key::None; }
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::log::SetLevel(eng::log::Level::Off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  app::ParsedScript s = app::ParseScript(text, "fuzz.txt", &IsKeyName);
  if (!s.ok()) {
    if (s.error.rfind("fuzz.txt:", 0) != 0) std::abort();
    return 0;
  }
  using K = app::ScriptCommand::Kind;
  for (const app::ScriptCommand& c : s.commands) {
    if (c.line < 1) std::abort();
    if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.x2) || !std::isfinite(c.y2) ||
        !std::isfinite(c.value))
      std::abort();
    if ((c.kind == K::Tap || c.kind == K::Drag) && !(c.x >= 0 && c.x <= 1 && c.y >= 0 && c.y <= 1)) std::abort();
    if (c.kind == K::Drag && (!(c.x2 >= 0 && c.x2 <= 1 && c.y2 >= 0 && c.y2 <= 1) || c.count < 0)) std::abort();
    if ((c.kind == K::Frames || c.kind == K::Hold || c.kind == K::Axis) && c.count < 0) std::abort();
    if ((c.kind == K::Key || c.kind == K::Hold) && !IsKeyName(c.arg)) std::abort();
  }
  return 0;
}
