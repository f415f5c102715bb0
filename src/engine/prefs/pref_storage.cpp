/*
 * Keeps a block of preference bytes behind one set of calls, either in a file or in memory. The
 * file storage makes and locks its folder on construction, holds that lock for its lifetime, and
 * saves by atomic replacement. Damaged contents can be moved aside or copied under a fresh name.
 * The memory storage follows the same calls, with flags that make them fail on demand.
 */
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
#include "engine/prefs/folder_lock.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

// Resolves to whole seconds, so two calls within one second give the same text; users of the stamp
// need a further suffix to tell names apart.
std::string UtcStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
  return buf;
}

// A single write may take only part of the data: if 4096 of 10000 bytes go out, the next turn
// offers the remaining 5904. On false, errno still holds the reason, which KeepCopy reads.
bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

// ---------------------------------------------------------------- file

FilePrefStorage::FilePrefStorage(fs::path file) : file_(std::move(file)) {
  fs::path dir = file_.parent_path();
  // A bare file name has an empty parent path, which stands for the current folder.
  if (dir.empty()) dir = ".";
  // The folder is made now so that it can be locked before anything is read. A
  // folder that cannot be made is not worth a word here: every save will say so.
  std::error_code ec;
  fs::create_directories(dir, ec);
  lock_ = FolderLock::Acquire(dir);
  // A folder held by another process gets no warning here; Writable reports that case.
  if (lock_->state() == FolderLock::State::Unavailable && fs::is_directory(dir, ec))
    log::Warn("PrefStore: cannot lock the folder '{}' ({}); saving without the lock", dir.string(), lock_->error());
  if (lock_->held()) RemoveStaleTemporaries();
}

FilePrefStorage::~FilePrefStorage() = default;

void FilePrefStorage::RemoveStaleTemporaries() {
  // A save killed between making its temporary file and renaming it leaves the
  // file behind. Only the folder's writer may remove them: another copy's save
  // could be under way.
  const std::string prefix = file_.filename().string() + ".tmp-";
  fs::path dir = file_.parent_path();
  if (dir.empty()) dir = ".";
  std::error_code ec;
  int removed = 0;
  // The error_code overloads keep a failing directory scan from throwing out of the constructor;
  // an error simply ends the loop.
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // rfind from position 0 is a starts-with test: for prefs.json it matches
    // "prefs.json.tmp-a1B2c3" but leaves "prefs.json.damaged-" files alone.
    if (name.rfind(prefix, 0) != 0 || !it->is_regular_file(ec)) continue;
    std::error_code rm;
    if (fs::remove(it->path(), rm)) ++removed;
  }
  if (removed > 0) log::Info("PrefStore: removed {} temporary files left by interrupted saves in '{}'", removed, dir.string());
}

bool FilePrefStorage::Writable(std::string& why) {
  // Only a lock held elsewhere forbids writing. Unavailable still counts as writable, so
  // preferences can be saved on file systems without locks.
  if (lock_ && lock_->state() == FolderLock::State::HeldElsewhere) {
    why = fmt::format("another copy of the program is using the folder '{}'", lock_->folder().string());
    return false;
  }
  return true;
}

SmallFile FilePrefStorage::Read() { return ReadSmallFile(file_, kSmallFileCap); }

// Does not consult the lock itself, so a caller that must respect another writer asks Writable
// first.
bool FilePrefStorage::Write(std::string_view data, std::string& error) {
  return WriteFileAtomically(file_, data, error);
}

std::string FilePrefStorage::AsideName() const { return file_.string() + ".damaged-" + UtcStamp(); }

bool FilePrefStorage::SetAside(std::string& where, std::string& error) {
  // Keep the damaged bytes for whoever wants to look at them, under a name that
  // never replaces an earlier one.
  const std::string base = AsideName();
  where = base;
  std::error_code ec;
  // rename would silently replace an existing target, so names are probed first: base, base-2,
  // base-3 and so on. symlink_status looks at the link itself, so even a dangling link counts as
  // taken.
  for (int n = 2; fs::exists(fs::symlink_status(where, ec)); ++n) where = fmt::format("{}-{}", base, n);
  if (::rename(file_.c_str(), where.c_str()) != 0) {
    error = std::strerror(errno);
    return false;
  }
  return true;
}

// Unlike SetAside, this writes the given bytes to a new file and leaves the preference file in
// place.
bool FilePrefStorage::KeepCopy(std::string_view bytes, std::string& where, std::string& error) {
  const std::string base = AsideName();
  where = base;
  int fd = -1;
  for (int n = 2; fd < 0; ++n) {
    // O_EXCL makes the existence check and the creation one step. A taken name gives EEXIST and
    // moves on to the next suffix; any other error ends the attempt.
    fd = ::open(where.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0 && errno != EEXIST) {
      error = std::strerror(errno);
      return false;
    }
    if (fd < 0) where = fmt::format("{}-{}", base, n);
  }
  const bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  // Taken before close can change errno; it matters only when writing or flushing failed.
  const int err = errno;
  // close stands first in the condition so that the descriptor is released whether or not the
  // write succeeded.
  if (::close(fd) != 0 || !ok) {
    // If the write went well, the error is close's own. The text is built before unlink, which
    // could overwrite errno.
    error = std::strerror(ok ? errno : err);
    ::unlink(where.c_str());
    return false;
  }
  return true;
}

// An empty path means there is nowhere to keep preferences. With HOME set to /home/u and no usable
// XDG_DATA_HOME, the name Game gives /home/u/.local/share/Game/prefs.json.
fs::path FilePrefStorage::DefaultFile(std::string_view applicationName) {
  if (applicationName.empty()) {
    log::Warn("PrefStore: no application name to keep preferences under; preferences will not be kept");
    return {};
  }
  // The XDG rules ignore a relative XDG_DATA_HOME.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg == '/') return fs::path(xdg) / applicationName / "prefs.json";
  const char* home = std::getenv("HOME");
  if (!home || !*home) {
    // The user database stands in when HOME is unset or empty.
    const passwd* pw = ::getpwuid(::getuid());
    home = pw ? pw->pw_dir : nullptr;
  }
  if (!home || !*home) {
    log::Warn("PrefStore: no home folder found; preferences will not be kept");
    return {};
  }
  return fs::path(home) / ".local" / "share" / applicationName / "prefs.json";
}

// ---------------------------------------------------------------- memory

SmallFile MemoryPrefStorage::Read() {
  // With no bytes held and no failure asked for, the result keeps its default status.
  SmallFile out;
  if (failReads) {
    out.status = SmallFile::Status::Failed;
    out.error = "Input/output error";
  } else if (bytes) {
    out.status = SmallFile::Status::Read;
    out.bytes = *bytes;
  }
  return out;
}

bool MemoryPrefStorage::Write(std::string_view data, std::string& error) {
  if (failWrites) {
    error = "no space left on the device";
    return false;
  }
  bytes = std::string(data);
  // Counts successful writes only; a refused one returns earlier and leaves the old bytes as they
  // were.
  ++writes;
  return true;
}

bool MemoryPrefStorage::SetAside(std::string& where, std::string& error) {
  where = fmt::format("memory (set aside #{})", setAside.size() + 1);
  if (failSetAside) {
    error = "no space left on the device";
    return false;
  }
  // With nothing stored this still succeeds but adds no entry, so the next call reports the same
  // number again.
  if (bytes) setAside.push_back(std::move(*bytes));
  // Moving the string out leaves the optional engaged, so it must be reset for Read to see no
  // contents.
  bytes.reset();
  return true;
}

bool MemoryPrefStorage::KeepCopy(std::string_view copy, std::string& where, std::string& error) {
  where = fmt::format("memory (set aside #{})", setAside.size() + 1);
  if (failSetAside) {
    error = "no space left on the device";
    return false;
  }
  // The stored bytes stay untouched; only the list of kept copies grows.
  setAside.emplace_back(copy);
  return true;
}

bool MemoryPrefStorage::Writable(std::string& why) {
  // The reason is filled in only on refusal; otherwise the caller's text is left alone.
  if (otherWriter) why = "another copy of the program is using it";
  return !otherWriter;
}

}  // namespace eng
