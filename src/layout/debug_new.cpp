/*
 * Each method checks the one shared flag and then forwards to the engine log at its own level. The
 * overloads that take an object ignore it.
 */
#include "layout/debug_new.h"

#include "engine/core/log.h"

namespace layout {

bool DebugNEW::isDebugBuild = true;

void DebugNEW::ResetClassState() {
  isDebugBuild = true;
}

// Only this overload adds a prefix; the one with a context object writes the message as it is.
void DebugNEW::Log(std::string_view message) {
  if (isDebugBuild) eng::log::Info("MYLOG:{}", message);
}
void DebugNEW::Log(std::string_view message, const eng::Object*) {
  if (isDebugBuild) eng::log::Info("{}", message);
}
void DebugNEW::LogError(std::string_view message) {
  if (isDebugBuild) eng::log::Error("{}", message);
}
void DebugNEW::LogError(std::string_view message, const eng::Object*) {
  if (isDebugBuild) eng::log::Error("{}", message);
}
void DebugNEW::LogWarning(std::string_view message) {
  if (isDebugBuild) eng::log::Warn("{}", message);
}
void DebugNEW::LogWarning(std::string_view message, const eng::Object*) {
  if (isDebugBuild) eng::log::Warn("{}", message);
}

}  // namespace layout
