/*
 * Hands an address to a separate program and collects that program's exit status later. Launch
 * refuses unsuitable addresses, spawns the opener and remembers its process id; each further
 * Launch and the destructor drop the children that have ended.
 */
#include "platform/desktop/desktop_url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"
#include "platform/desktop/compose_table.h"

namespace platform {

DesktopUrlOpener::~DesktopUrlOpener() { Reap(); }

bool DesktopUrlOpener::IsOpenable(const std::string& url) {
  bool knownScheme = url.rfind("https://", 0) == 0 || url.rfind("file://", 0) == 0 || url.rfind("market://", 0) == 0;
  if (!knownScheme) return false;
  // Compared as unsigned, because UTF-8 bytes above 0x7f can be negative as plain char and would
  // count as control characters.
  return std::none_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7f; });
}

bool DesktopUrlOpener::Launch(const std::string& url) {
  Reap();
  if (!IsOpenable(url)) {
    eng::log::Warn("DesktopUrlOpener::Launch refused \"{}\": not an https, file or store address", url);
    return false;
  }
  // The argument vector wants writable, null-terminated strings, hence the copies.
  std::vector<char> prog(program_.begin(), program_.end());
  prog.push_back('\0');
  std::vector<char> arg(url.begin(), url.end());
  arg.push_back('\0');
  char* argv[] = {prog.data(), arg.data(), nullptr};
  pid_t pid = 0;
  std::vector<char*> env = ChildEnvironment();
  // Returns the error number itself instead of setting errno.
  int rc = posix_spawnp(&pid, prog.data(), nullptr, nullptr, argv, env.data());
  if (rc != 0) {
    eng::log::Warn("DesktopUrlOpener::Launch cannot start {}: {}", program_, std::strerror(rc));
    return false;
  }
  children_.push_back(pid);
  eng::log::Info("DesktopUrlOpener::Launch {} {}", program_, url);
  return true;
}

// The opener hands the address on and exits; collect it without waiting.
void DesktopUrlOpener::Reap() {
  // Zero means still running; an ended child or an error both drop the entry.
  std::erase_if(children_, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace platform
