/*
 * Gives the whole process one exclusive flock per folder. Acquire opens the folder, identifies it
 * by device and inode, and either returns the live holder registered under that identity or tries
 * the lock and registers a new holder. A failed attempt still returns an object, whose state and
 * error text tell what happened.
 */
#include "engine/prefs/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>

namespace eng {
namespace {

// The folders this process holds, by device and inode, so that two names of one
// folder share one lock.
using FolderId = std::pair<dev_t, ino_t>;
std::mutex gMutex;
// Weak references, so the table never keeps a lock alive: it lasts as long as the callers' shared
// pointers.
std::map<FolderId, std::weak_ptr<FolderLock>>& Held() {
  static std::map<FolderId, std::weak_ptr<FolderLock>> held;
  return held;
}

}  // namespace

std::shared_ptr<FolderLock> FolderLock::Acquire(const std::filesystem::path& folder) {
  std::shared_ptr<FolderLock> lock(new FolderLock);
  lock->folder_ = folder;
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    lock->error_ = std::strerror(errno);
    return lock;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    lock->error_ = std::strerror(errno);
    ::close(fd);
    return lock;
  }
  const FolderId id{st.st_dev, st.st_ino};
  std::lock_guard<std::mutex> guard(gMutex);
  // flock treats two separate opens of one folder as rivals even inside one process, so a live
  // holder must be looked for before locking.
  if (auto it = Held().find(id); it != Held().end()) {
    if (auto shared = it->second.lock()) {
      ::close(fd);
      return shared;
    }
  }
  int r;
  do r = ::flock(fd, LOCK_EX | LOCK_NB);
  while (r != 0 && errno == EINTR);
  if (r != 0) {
    // Saved first, because close may overwrite errno.
    const int err = errno;
    ::close(fd);
    lock->state_ = err == EWOULDBLOCK ? State::HeldElsewhere : State::Unavailable;
    lock->error_ = err == EWOULDBLOCK ? "another program holds it" : std::strerror(err);
    return lock;
  }
  lock->fd_ = fd;
  lock->state_ = State::Held;
  Held()[id] = lock;
  return lock;
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing the folder drops the lock
}

}  // namespace eng
