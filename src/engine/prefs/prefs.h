#pragma once
// The preference store: typed int, float and string values read with a default,
// kept in one JSON file under the user's data directory. Writes are atomic (temp
// file, fsync, rename, directory fsync); changes are saved shortly after they are
// made, when the application goes to the background and at quit. A damaged file is
// set aside and the game starts with defaults.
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

 private:
  using Entry = std::variant<int, float, std::string>;
  void Set(const std::string& key, Entry value);
  void MarkChanged();
  void Load();
  void SetAside(const std::string& reason);
  std::string Serialize() const;
  std::shared_ptr<PrefStorage> storage_;
  std::map<std::string, Entry> values_;
  bool dirty_ = false;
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
