#include "engine/prefs/pref_storage.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/prefs/atomic_file.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

constexpr size_t kMaxFileBytes = 16 << 20;

std::string UtcStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

}  // namespace

// ---------------------------------------------------------------- file

std::optional<std::string> FilePrefStorage::Read(std::string& error) {
  int fd = ::open(file_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // A missing folder on the way counts as no file too.
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    error = std::strerror(errno);
    return std::string();
  }
  std::string data;
  char buf[8192];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = std::strerror(errno);
      break;
    }
    if (n == 0) break;
    data.append(buf, static_cast<size_t>(n));
    if (data.size() > kMaxFileBytes) {
      error = "larger than any preferences file";
      break;
    }
  }
  ::close(fd);
  return data;
}

bool FilePrefStorage::Write(std::string_view data, std::string& error) {
  return WriteFileAtomically(file_, data, error);
}

bool FilePrefStorage::SetAside(std::string& where, std::string& error) {
  // Keep the damaged bytes for whoever wants to look at them, under a name that
  // never replaces an earlier one.
  const std::string base = file_.string() + ".damaged-" + UtcStamp();
  where = base;
  std::error_code ec;
  for (int n = 2; fs::exists(fs::symlink_status(where, ec)); ++n) where = fmt::format("{}-{}", base, n);
  if (::rename(file_.c_str(), where.c_str()) != 0) {
    error = std::strerror(errno);
    return false;
  }
  return true;
}

fs::path FilePrefStorage::DefaultFile() {
  // The XDG rules ignore a relative XDG_DATA_HOME.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg == '/') return fs::path(xdg) / "tripeaks" / "prefs.json";
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    const passwd* pw = ::getpwuid(::getuid());
    home = pw ? pw->pw_dir : nullptr;
  }
  if (!home || !*home) {
    log::Warn("PrefStore: no home folder found; preferences will not be kept");
    return {};
  }
  return fs::path(home) / ".local" / "share" / "tripeaks" / "prefs.json";
}

// ---------------------------------------------------------------- memory

std::optional<std::string> MemoryPrefStorage::Read(std::string&) { return bytes; }

bool MemoryPrefStorage::Write(std::string_view data, std::string& error) {
  if (failWrites) {
    error = "no space left on the device";
    return false;
  }
  bytes = std::string(data);
  ++writes;
  return true;
}

bool MemoryPrefStorage::SetAside(std::string& where, std::string&) {
  if (bytes) setAside.push_back(std::move(*bytes));
  bytes.reset();
  where = fmt::format("memory (set aside #{})", setAside.size());
  return true;
}

}  // namespace eng
