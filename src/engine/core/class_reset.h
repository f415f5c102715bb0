#pragma once
#include <functional>

namespace eng {

// Classes with class-level state register a reset here, so a test (and a fresh
// engine) starts as a new process would.
class ClassReset {
 public:
  // Returns true so it can initialise a static: `static bool r = ClassReset::Register(...)`.
  static bool Register(std::function<void()> reset);
  static void ResetAll();
};

}  // namespace eng
