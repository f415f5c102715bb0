/*
 * Opens a file, inspects the open descriptor and, if it is a regular file within the cap, reads it
 * to the end in pieces of up to 16384 bytes. The size is checked before and during reading, as a
 * file can grow in between. Once the open has succeeded, every outcome reaches the single close at
 * the end.
 */
#include "engine/core/small_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

namespace eng {
namespace {

const char* KindOf(mode_t mode) {
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

}  // namespace

SmallFile ReadSmallFile(const std::filesystem::path& file, size_t maxBytes) {
  SmallFile out;
  // O_NONBLOCK: opening a FIFO with no writer, or a serial line, returns at once.
  int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    // Missing with an empty error is the default result, so a file that does not exist is told
    // apart from one that cannot be opened.
    if (errno == ENOENT || errno == ENOTDIR) return out;
    out.status = SmallFile::Status::Failed;
    out.error = std::strerror(errno);
    return out;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    out.status = SmallFile::Status::Failed;
    // Copied before close, which may change errno.
    out.error = std::strerror(errno);
  } else if (!S_ISREG(st.st_mode)) {
    out.status = SmallFile::Status::NotRegular;
    out.error = KindOf(st.st_mode);
  } else if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > maxBytes) {
    out.status = SmallFile::Status::TooLarge;
    out.error = fmt::format("{} bytes, more than the {} this file may have", static_cast<long long>(st.st_size),
                            maxBytes);
  } else {
    out.status = SmallFile::Status::Read;
    out.bytes.reserve(static_cast<size_t>(st.st_size));
    char buf[16384];
    for (;;) {
      ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        out.status = SmallFile::Status::Failed;
        out.error = std::strerror(errno);
        // A partial read is not handed out.
        out.bytes.clear();
        break;
      }
      // An empty file ends here at once, with status Read and no bytes.
      if (n == 0) break;
      out.bytes.append(buf, static_cast<size_t>(n));
      // At most one buffer, 16384 bytes, is taken in beyond the cap.
      if (out.bytes.size() > maxBytes) {  // it grew while being read
        out.status = SmallFile::Status::TooLarge;
        out.error = fmt::format("more than the {} bytes this file may have", maxBytes);
        out.bytes.clear();
        break;
      }
    }
  }
  ::close(fd);
  return out;
}

}  // namespace eng
