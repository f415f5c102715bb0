#pragma once
// Where the preference store keeps its bytes: one file on the desktop (replaced
// atomically), whatever another system offers, memory in tests.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class PrefStorage {
 public:
  virtual ~PrefStorage() = default;
  // The stored bytes; nullopt when nothing was ever stored. When they cannot be
  // read, `error` says why.
  virtual std::optional<std::string> Read(std::string& error) = 0;
  // Replaces the stored bytes as a whole, or keeps the old ones and says why.
  virtual bool Write(std::string_view data, std::string& error) = 0;
  // Moves damaged bytes out of the way, where nothing replaces them; `where` says
  // where they went.
  virtual bool SetAside(std::string& where, std::string& error) = 0;
  // Where the bytes live, for log lines.
  virtual std::string Describe() const = 0;
};

// A file, written to a temporary file, flushed, renamed over the old one and the
// folder flushed, so a crash or power loss leaves the old bytes or the new ones.
class FilePrefStorage : public PrefStorage {
 public:
  explicit FilePrefStorage(std::filesystem::path file) : file_(std::move(file)) {}
  std::optional<std::string> Read(std::string& error) override;
  bool Write(std::string_view data, std::string& error) override;
  bool SetAside(std::string& where, std::string& error) override;
  std::string Describe() const override { return file_.string(); }
  const std::filesystem::path& file() const { return file_; }
  // $XDG_DATA_HOME/tripeaks/prefs.json or ~/.local/share/tripeaks/prefs.json;
  // empty when there is no home folder.
  static std::filesystem::path DefaultFile();

 private:
  std::filesystem::path file_;
};

// Bytes in memory, for tests: what a crash would leave is exactly `bytes`.
class MemoryPrefStorage : public PrefStorage {
 public:
  std::optional<std::string> bytes;  // nullopt: nothing stored yet
  std::vector<std::string> setAside;  // damaged contents moved away, oldest first
  bool failWrites = false;            // a full disk
  int writes = 0;                     // successful writes

  std::optional<std::string> Read(std::string& error) override;
  bool Write(std::string_view data, std::string& error) override;
  bool SetAside(std::string& where, std::string& error) override;
  std::string Describe() const override { return "memory"; }
};

}  // namespace eng
