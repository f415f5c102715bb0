#pragma once
// The engine's log. Every line goes through spdlog; the game's switchable logger
// sits on top of this and can silence its own lines.
#include <fmt/format.h>

#include <string>
#include <string_view>

namespace eng::log {

// Off silences every line (fuzzing feeds the readers millions of bad inputs).
enum class Level { Debug, Info, Warn, Error, Off };

void Write(Level level, std::string_view text);
// Lines at or above this level are written (Info by default).
void SetLevel(Level level);
// Tests capture lines to check the messages a condition must produce.
void SetCapture(bool on);
const std::string& Captured();
void ClearCaptured();

template <typename... A>
void Debug(fmt::format_string<A...> f, A&&... a) { Write(Level::Debug, fmt::format(f, std::forward<A>(a)...)); }
template <typename... A>
void Info(fmt::format_string<A...> f, A&&... a) { Write(Level::Info, fmt::format(f, std::forward<A>(a)...)); }
template <typename... A>
void Warn(fmt::format_string<A...> f, A&&... a) { Write(Level::Warn, fmt::format(f, std::forward<A>(a)...)); }
template <typename... A>
void Error(fmt::format_string<A...> f, A&&... a) { Write(Level::Error, fmt::format(f, std::forward<A>(a)...)); }

}  // namespace eng::log
