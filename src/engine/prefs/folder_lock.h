#pragma once
// One writer per folder: a copy of the program that keeps files in a folder holds
// an exclusive lock on it for as long as it runs, so that a second copy started on
// the same folder can tell and leave the files alone instead of overwriting them
// with its own memory. The lock is taken on the folder itself (flock on the open
// folder): the kernel drops it when the holder ends, however it ends, and no lock
// file is left lying about.
//
// Within one process every store of a folder shares the one lock: asking again for
// a folder this process holds gives the same holder.
#include <filesystem>
#include <memory>
#include <string>

namespace eng {

class FolderLock {
 public:
  enum class State {
    Held,           // this process is the folder's writer
    HeldElsewhere,  // another process holds it: read, but write nothing
    Unavailable,    // no lock could be taken (no such folder, a file system without locks)
  };

  // Takes the lock on `folder` without waiting, or shares the one this process
  // already holds. Never null.
  static std::shared_ptr<FolderLock> Acquire(const std::filesystem::path& folder);

  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  State state() const { return state_; }
  bool held() const { return state_ == State::Held; }
  const std::filesystem::path& folder() const { return folder_; }
  // Why the lock is not held.
  const std::string& error() const { return error_; }

 private:
  FolderLock() = default;
  std::filesystem::path folder_;
  int fd_ = -1;
  State state_ = State::Unavailable;
  std::string error_;
};

}  // namespace eng
