#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace eng {
class Engine;
}

namespace app {

// The engine's state as JSON: screen, frame, clocks, time scale, the object tree
// (names, active, positions) and what components add of their own.
nlohmann::json DumpState(eng::Engine& engine);
// Writes it; false and a log line when the file cannot be written.
bool WriteStateDump(eng::Engine& engine, const std::string& path);

}  // namespace app
