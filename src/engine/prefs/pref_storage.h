#pragma once
// Where the preference store keeps its bytes: one file on the desktop (replaced
// atomically), whatever another system offers, memory in tests.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/small_file.h"

namespace eng {

class FolderLock;

class PrefStorage {
 public:
  virtual ~PrefStorage() = default;
  // The stored bytes, or why there are none: nothing stored yet, or stored bytes
  // that cannot be read (permissions, an I/O error, an odd file) or are far too
  // large for preferences.
  virtual SmallFile Read() = 0;
  // Replaces the stored bytes as a whole, or keeps the old ones and says why.
  virtual bool Write(std::string_view data, std::string& error) = 0;
  // Moves damaged bytes out of the way, where nothing replaces them; `where` says
  // where they went.
  virtual bool SetAside(std::string& where, std::string& error) = 0;
  // Keeps a copy of `bytes` (the stored bytes, partly damaged) where nothing
  // replaces it, leaving the stored bytes in place; `where` says where.
  virtual bool KeepCopy(std::string_view bytes, std::string& where, std::string& error) = 0;
  // False while another copy of the program writes here: this one must not.
  // `why` says so.
  virtual bool Writable(std::string& why) = 0;
  // Where the bytes live, for log lines.
  virtual std::string Describe() const = 0;
};

// A file, written to a temporary file, flushed, renamed over the old one and the
// folder flushed, so a crash or power loss leaves the old bytes or the new ones.
// The folder is made when missing and locked for the life of the storage (one
// writer per folder); the holder of the lock removes the temporary files an
// interrupted save left behind.
class FilePrefStorage : public PrefStorage {
 public:
  explicit FilePrefStorage(std::filesystem::path file);
  ~FilePrefStorage() override;
  SmallFile Read() override;
  bool Write(std::string_view data, std::string& error) override;
  bool SetAside(std::string& where, std::string& error) override;
  bool KeepCopy(std::string_view bytes, std::string& where, std::string& error) override;
  bool Writable(std::string& why) override;
  std::string Describe() const override { return file_.string(); }
  const std::filesystem::path& file() const { return file_; }
  // $XDG_DATA_HOME/NAME/prefs.json or ~/.local/share/NAME/prefs.json for the
  // application named NAME; empty when there is no home folder or no name.
  static std::filesystem::path DefaultFile(std::string_view applicationName);

 private:
  std::string AsideName() const;
  void RemoveStaleTemporaries();
  std::filesystem::path file_;
  std::shared_ptr<FolderLock> lock_;
};

// Bytes in memory, for tests: what a crash would leave is exactly `bytes`.
class MemoryPrefStorage : public PrefStorage {
 public:
  std::optional<std::string> bytes;  // nullopt: nothing stored yet
  std::vector<std::string> setAside;  // damaged contents moved or copied away, oldest first
  bool failWrites = false;            // a full disk
  bool failReads = false;             // an I/O error on reading
  bool failSetAside = false;          // no room to keep damaged contents
  bool otherWriter = false;           // another copy holds the place
  int writes = 0;                     // successful writes

  SmallFile Read() override;
  bool Write(std::string_view data, std::string& error) override;
  bool SetAside(std::string& where, std::string& error) override;
  bool KeepCopy(std::string_view bytes, std::string& where, std::string& error) override;
  bool Writable(std::string& why) override;
  std::string Describe() const override { return "memory"; }
};

}  // namespace eng
