// The player's records kept as one text under a preference key: entries split by
// ';', each read by its owner's entry reader.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace progress {

// The text stored under `key` (empty when the key is not set). A value of another
// type (an int or a float under the key) sets `wrongType` and reads as its number,
// the text to keep aside.
std::string ReadStoredList(const char* key, bool& wrongType);

// Every ';'-separated entry of `text` that `parseEntry` (std::optional<T> from a
// std::string_view) reads; `bad` counts the entries it could not.
template <class T, class ParseEntry>
std::vector<T> SplitStoredList(std::string_view text, ParseEntry parseEntry, int& bad) {
  std::vector<T> out;
  bad = 0;
  while (!text.empty()) {
    const size_t semi = text.find(';');
    const std::string_view entry = text.substr(0, semi);
    text = semi == std::string_view::npos ? std::string_view{} : text.substr(semi + 1);
    if (auto r = parseEntry(entry)) out.push_back(*r);
    else ++bad;
  }
  return out;
}

// Splits one entry into its N ':'-separated fields; false unless it has exactly N.
template <size_t N>
bool SplitStoredEntry(std::string_view entry, std::string_view (&fields)[N]) {
  for (size_t i = 0; i < N; ++i) {
    const size_t colon = entry.find(':');
    if ((colon == std::string_view::npos) != (i == N - 1)) return false;
    fields[i] = entry.substr(0, colon);
    entry = colon == std::string_view::npos ? std::string_view{} : entry.substr(colon + 1);
  }
  return true;
}

// A whole decimal number, nothing before or after it.
std::optional<int> ReadStoredInt(std::string_view s);

// Logs for the readers below (`owner` names the record in the log).
void ReportStoredListOfAnotherType(const char* owner, const char* key, const std::string& text, const char* what);
void ReportDamagedEntriesLeftOut(const char* owner, const char* key, int damaged, size_t kept);
// Keeps `before` under `damagedKey` unless an earlier damaged value is there.
void KeepDamagedStoredList(const char* owner, const char* damagedKey, int damaged, const std::string& before);

// The list under `key` for showing, read by `parse(text, &damaged)`; a value of
// another type shows nothing. What was left out is logged.
template <class T, class Parse>
std::vector<T> LoadStoredList(const char* owner, const char* key, const char* what, Parse parse) {
  bool wrongType = false;
  const std::string text = ReadStoredList(key, wrongType);
  if (wrongType) {
    ReportStoredListOfAnotherType(owner, key, text, what);
    return {};
  }
  int damaged = 0;
  std::vector<T> list = parse(text, &damaged);
  if (damaged > 0) ReportDamagedEntriesLeftOut(owner, key, damaged, list.size());
  return list;
}

// The list under `key` about to be written anew: a damaged value (entries left out,
// or a value of another type) is first kept as it was under `damagedKey`.
template <class T, class Parse>
std::vector<T> ReadStoredListToRewrite(const char* owner, const char* key, const char* damagedKey, Parse parse) {
  bool wrongType = false;
  const std::string before = ReadStoredList(key, wrongType);
  int damaged = 0;
  std::vector<T> list = wrongType ? std::vector<T>{} : parse(before, &damaged);
  if (wrongType) damaged = 1;
  if (damaged > 0) KeepDamagedStoredList(owner, damagedKey, damaged, before);
  return list;
}

}  // namespace progress
