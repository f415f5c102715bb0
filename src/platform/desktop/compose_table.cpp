#include "platform/desktop/compose_table.h"

#include <cstdlib>
#include <cstring>

extern char** environ;

namespace platform {
namespace {

constexpr const char* kVariable = "XCOMPOSEFILE";
constexpr const char* kEntry = "XCOMPOSEFILE=/dev/null";
bool ours = false;  // the entry above was put there by SkipComposeTable

}  // namespace

void SkipComposeTable() {
  ours = false;
  if (std::getenv(kVariable)) return;  // the player's own table is theirs
  ours = setenv(kVariable, "/dev/null", 1) == 0;
}

std::vector<char*> ChildEnvironment() {
  std::vector<char*> env;
  for (char** e = environ; e && *e; ++e)
    if (!(ours && std::strcmp(*e, kEntry) == 0)) env.push_back(*e);
  env.push_back(nullptr);
  return env;
}

}  // namespace platform
