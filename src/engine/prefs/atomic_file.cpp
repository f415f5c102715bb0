#include "engine/prefs/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include <fmt/format.h>

#include "engine/core/log.h"

namespace eng {
namespace {

std::string Describe(const char* what, const std::string& path, int err) {
  return fmt::format("{} '{}': {}", what, path, std::strerror(err));
}

bool WriteAll(int fd, std::string_view data, int& err) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool WriteReplacing(const std::filesystem::path& file, std::string_view data, std::string& error, bool makeFolder,
                    mode_t mode) {
  std::filesystem::path dir = file.parent_path();
  if (dir.empty()) dir = ".";
  std::error_code ec;
  if (makeFolder) std::filesystem::create_directories(dir, ec);
  if (ec) {
    error = fmt::format("cannot create folder '{}': {}", dir.string(), ec.message());
    return false;
  }

  // The temporary file sits in the same folder so the rename never crosses filesystems.
  std::string name = file.string() + ".tmp-XXXXXX";
  std::vector<char> buf(name.begin(), name.end());
  buf.push_back('\0');
  int fd = ::mkstemp(buf.data());
  if (fd < 0) {
    error = Describe("cannot create", name, errno);
    return false;
  }
  const std::string tmp(buf.data());
  auto fail = [&](const char* what, const std::string& path, int err) {
    error = Describe(what, path, err);
    ::unlink(tmp.c_str());
    return false;
  };

  int err = 0;
  if (mode != 0600 && ::fchmod(fd, mode) != 0) {
    err = errno;
    ::close(fd);
    return fail("cannot set the mode of", tmp, err);
  }
  if (!WriteAll(fd, data, err)) {
    ::close(fd);
    return fail("cannot write", tmp, err);
  }
  if (::fsync(fd) != 0) {
    err = errno;
    ::close(fd);
    return fail("cannot flush", tmp, err);
  }
  // close() can report a deferred write error (e.g. on network filesystems).
  if (::close(fd) != 0) return fail("cannot close", tmp, errno);
  if (::rename(tmp.c_str(), file.c_str()) != 0) return fail("cannot replace", file.string(), errno);

  // Without this the rename itself may not survive a power loss. The new file is
  // already in place, so a failure here is only worth a warning.
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0 || ::fsync(dfd) != 0) {
    if (errno != EINVAL) log::Warn("{}", Describe("cannot flush folder", dir.string(), errno));
  }
  if (dfd >= 0) ::close(dfd);
  return true;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& file, std::string_view data, std::string& error) {
  return WriteReplacing(file, data, error, /*makeFolder=*/true, 0600);
}

bool WriteOutputFile(const std::filesystem::path& file, std::string_view data, std::string& error) {
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0 || S_ISREG(st.st_mode))
    return WriteReplacing(file, data, error, /*makeFolder=*/false, 0644);
  if (S_ISDIR(st.st_mode)) {
    error = fmt::format("'{}' is a folder", file.string());
    return false;
  }
  // A device or a FIFO: never replaced by a file. O_NONBLOCK: a FIFO without a
  // reader fails at once instead of waiting for one.
  int fd = ::open(file.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    error = Describe("cannot open", file.string(), errno);
    return false;
  }
  // Once open, a full pipe waits for its reader as usual.
  if (int flags = ::fcntl(fd, F_GETFL); flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  int err = 0;
  bool ok = WriteAll(fd, data, err);
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) error = Describe("cannot write", file.string(), err);
  return ok;
}

}  // namespace eng
