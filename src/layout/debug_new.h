#pragma once
// The game's switchable logger: its lines go to the engine log only while
// isDebugBuild is on.
#include <string_view>

namespace eng {
class Object;
}

namespace layout {

class DebugNEW {
 public:
  // Back to the values of a fresh start (each new engine).
  static void ResetClassState();
  static bool isDebugBuild;

  static void Log(std::string_view message);
  static void Log(std::string_view message, const eng::Object* context);
  static void LogError(std::string_view message);
  static void LogError(std::string_view message, const eng::Object* context);
  static void LogWarning(std::string_view message);
  static void LogWarning(std::string_view message, const eng::Object* context);
};

}  // namespace layout
