#include "progress/stored_list.h"

#include "engine/prefs/prefs.h"

namespace progress {

std::string ReadStoredList(const char* key, bool& wrongType) {
  wrongType = false;
  if (!eng::PlayerPrefs::HasKey(key)) return {};
  // A string read back with two different defaults is a stored string.
  const std::string a = eng::PlayerPrefs::GetString(key, "a");
  if (a != "a" || eng::PlayerPrefs::GetString(key, "b") == "a") return a;
  wrongType = true;
  if (eng::PlayerPrefs::GetInt(key, 0) == eng::PlayerPrefs::GetInt(key, 1))
    return std::to_string(eng::PlayerPrefs::GetInt(key, 0));
  return std::to_string(eng::PlayerPrefs::GetFloat(key, 0));
}

}  // namespace progress
