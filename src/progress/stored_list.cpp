/*
 * Reads the raw text of a stored list, notices a value of another type, and reports or sets aside
 * damaged data. The header's templates call ReadStoredList first and parse its text; only the
 * rewriting one goes on to keep the old text.
 */
#include "progress/stored_list.h"

#include <charconv>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"

namespace progress {

// "", "12x", " 12", "+12" and a number too large for an int all give nothing. "-12" does read, so
// a caller that needs a range checks it.
std::optional<int> ReadStoredInt(std::string_view s) {
  int v = 0;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, v);
  if (s.empty() || ec != std::errc() || p != end) return std::nullopt;
  return v;
}

std::string ReadStoredList(const char* key, bool& wrongType) {
  wrongType = false;
  if (!eng::PlayerPrefs::HasKey(key)) return {};
  // A string read back with two different defaults is a stored string.
  const std::string a = eng::PlayerPrefs::GetString(key, "a");
  // The second read covers a stored text that is itself "a": a real string ignores the default
  // "b".
  if (a != "a" || eng::PlayerPrefs::GetString(key, "b") == "a") return a;
  wrongType = true;
  // The same test for an int: equal answers under two defaults mean one is stored; otherwise the
  // value is read as a float.
  if (eng::PlayerPrefs::GetInt(key, 0) == eng::PlayerPrefs::GetInt(key, 1))
    return std::to_string(eng::PlayerPrefs::GetInt(key, 0));
  return std::to_string(eng::PlayerPrefs::GetFloat(key, 0));
}

void ReportStoredListOfAnotherType(const char* owner, const char* key, const std::string& text, const char* what) {
  eng::log::Warn("{}: \"{}\" holds a number ({}), not a list of {}; no {} are shown", owner, key, text, what, what);
}

void ReportDamagedEntriesLeftOut(const char* owner, const char* key, int damaged, size_t kept) {
  eng::log::Warn("{}: {} damaged entries of \"{}\" are left out; {} read", owner, damaged, key, kept);
}

void KeepDamagedStoredList(const char* owner, const char* damagedKey, int damaged, const std::string& before) {
  // The first damaged value seen is the one kept: a later one was written clean by us.
  if (!eng::PlayerPrefs::HasKey(damagedKey)) {
    eng::PlayerPrefs::SetString(damagedKey, before);
    eng::log::Warn("{}: {} damaged entries; the value as it was is kept under \"{}\"", owner, damaged, damagedKey);
  } else {
    eng::log::Warn("{}: {} damaged entries dropped; \"{}\" already holds an earlier damaged value", owner, damaged,
                   damagedKey);
  }
}

}  // namespace progress
