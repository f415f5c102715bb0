#pragma once
// The preference store: typed int, float and string values read with a default,
// kept in one JSON file under the user's data directory. Writes are atomic (temp
// file, fsync, rename, directory fsync); changes are saved shortly after they are
// made, when the application goes to the background and at quit.
//
// What cannot be used is never lost: a file that is not one this store writes is
// set aside whole and the game starts with defaults; a file with some damaged
// entries keeps every entry that reads correctly, and a copy of it as it was is set
// aside. A file that cannot be read at all (permissions, an I/O error, an odd file)
// is left as it is, and nothing is saved for the rest of the run; the same holds
// while another copy of the game writes the folder. `loadReport()` says which of
// these happened, so the player can be told.
//
// The file keeps each value's type:
//   {"version": 1,
//    "values": {"soundIsOn": {"t": "s", "v": "true"},
//               "world1":    {"t": "i", "v": 1200},
//               "musicVolume": {"t": "f", "v": 0.800000011920929}}}
// Floats are written as the double of the float, so they read back bit for bit;
// infinities and NaN are the strings "inf", "-inf" and "nan". Keys and string
// values are any bytes: text that is not valid UTF-8 (which JSON cannot hold) is
// written as hex, a value as {"t": "s", "hex": "..."} and a key under "hexKeys"
// instead of "values".
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/prefs/pref_storage.h"

namespace eng {

class PrefStore {
 public:
  // No storage keeps the values in memory only.
  explicit PrefStore(std::shared_ptr<PrefStorage> storage);
  // The file storage of that file (an empty path: none).
  explicit PrefStore(const std::filesystem::path& file);

  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  // Writes now when anything changed; false (and a log line) when the write failed,
  // in which case the previous file is kept.
  bool Save();
  // Called once a frame with the real clock: saves a short while after a change.
  void Tick(double realSeconds);

  bool dirty() const { return dirty_; }
  // False for the whole run when the stored file could not be read or set aside,
  // or another copy of the program writes there: Save() then writes nothing.
  bool canSave() const { return canSave_; }

  enum class LoadIssue {
    None,
    SetAside,   // damaged contents: a copy is set aside (`setAsideTo`)
    NotSaving,  // unreadable, or the damaged file could not be set aside: left as it is, nothing saved
    OtherCopy,  // another copy of the program writes there: nothing saved
  };
  struct LoadReport {
    LoadIssue issue = LoadIssue::None;
    std::string setAsideTo;     // where the damaged contents went
    bool keptEntries = false;   // SetAside: some entries read correctly and were kept
    int damagedEntries = 0;     // SetAside: entries dropped (0: the whole file)
  };
  // What loading found; told to the player once (`MarkLoadReportTold`).
  const LoadReport& loadReport() const { return report_; }
  bool loadReportTold() const { return reportTold_; }
  void MarkLoadReportTold() { reportTold_ = true; }

 private:
  using Entry = std::variant<int, float, std::string>;
  void Set(const std::string& key, Entry value);
  void MarkChanged();
  void Load();
  void SetAside(const std::string& reason);
  void KeepCopyOfDamaged(const std::string& bytes, const std::vector<std::string>& damaged);
  void StopSaving();
  std::string Serialize() const;
  std::shared_ptr<PrefStorage> storage_;
  std::map<std::string, Entry> values_;
  bool dirty_ = false;
  bool canSave_ = true;
  LoadReport report_;
  bool reportTold_ = false;
  double lastTick_ = 0;
  double changedAt_ = -1;  // real time of the first change not yet saved
  double retryAt_ = -1;    // after a failed write, Tick waits until then
};

// The store of the current engine, as the game code uses it.
struct PlayerPrefs {
  static int GetInt(const std::string& key, int def = 0);
  static float GetFloat(const std::string& key, float def = 0);
  static std::string GetString(const std::string& key, const std::string& def = "");
  static void SetInt(const std::string& key, int v);
  static void SetFloat(const std::string& key, float v);
  static void SetString(const std::string& key, const std::string& v);
  static bool HasKey(const std::string& key);
  static void DeleteKey(const std::string& key);
  static void Save();
};

}  // namespace eng
