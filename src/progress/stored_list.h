// The player's records kept as one text under a preference key: entries split by
// ';', each read by its owner's entry reader.
#pragma once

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

}  // namespace progress
