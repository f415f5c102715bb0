/*
 * Turns typed preferences into JSON text and back, and decides when that text may overwrite what
 * is stored. Loading runs once, in the constructor: it checks for another writer, reads the bytes,
 * refuses text of the wrong shape, then decodes entry by entry into the map. Setters change only
 * that map and mark it dirty; a frame tick or an explicit save later serializes the whole map and
 * hands it to the storage. One flag, cleared when loading finds the stored bytes must not be
 * touched, blocks writing from then on. The static functions at the end forward to the store of
 * the running engine.
 */
#include "engine/prefs/prefs.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace eng {
namespace {

using Json = nlohmann::json;

// Load accepts exactly this number and sets a file with another one aside, so raising it makes
// existing files unusable unless Load learns to read them.
constexpr int kVersion = 1;
constexpr double kSaveDelay = 1.0;    // a burst of changes becomes one write
constexpr double kRetryDelay = 10.0;  // a failing disk is not hammered every frame

// Decides whether a string can go into JSON as text or must be written as hex. The lead byte gives
// the length and the first bits, and each following byte adds six more. C3 A9 has length 2 and
// starts with 3, then (3 << 6) | 0x29 gives U+00E9. An empty string is valid.
bool IsValidUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    auto c = static_cast<unsigned char>(s[i]);
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    // A stray continuation byte has length 0, and a sequence cut off by the end of the string
    // would make the loop below read past it.
    if (len == 0 || i + len > s.size()) return false;
    uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    for (size_t k = 1; k < len; ++k) {
      auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    static constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

// Two lowercase digits per byte, high half first, so the byte 0xFF becomes "ff". The cast to
// unsigned matters: a negative char would index before the digit table.
std::string ToHex(std::string_view s) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(s.size() * 2);
  for (char ch : s) {
    auto c = static_cast<unsigned char>(ch);
    out.push_back(kDigits[c >> 4]);
    out.push_back(kDigits[c & 0xF]);
  }
  return out;
}

// The inverse of ToHex, which also takes uppercase digits. An odd length or any other character
// gives nullopt rather than a partial result; empty input gives an empty string, which is a legal
// value.
std::optional<std::string> FromHex(std::string_view s) {
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  if (s.size() % 2 != 0) return std::nullopt;
  std::string out;
  for (size_t i = 0; i < s.size(); i += 2) {
    int hi = digit(s[i]), lo = digit(s[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out.push_back(static_cast<char>(hi * 16 + lo));
  }
  return out;
}

// JSON has no literal for NaN or the infinities, so these three become strings that DecodeFloat
// recognises.
Json EncodeFloat(float f) {
  if (std::isnan(f)) return "nan";
  if (std::isinf(f)) return f > 0 ? "inf" : "-inf";
  return static_cast<double>(f);  // every float is exactly a double; JSON keeps doubles exactly
}

// Accepts a JSON number, whole numbers included, or one of the three strings from EncodeFloat.
std::optional<float> DecodeFloat(const Json& v) {
  if (v.is_string()) {
    const auto& s = v.get_ref<const std::string&>();
    if (s == "nan") return std::numeric_limits<float>::quiet_NaN();
    if (s == "inf") return std::numeric_limits<float>::infinity();
    if (s == "-inf") return -std::numeric_limits<float>::infinity();
    return std::nullopt;
  }
  if (!v.is_number()) return std::nullopt;
  double d = v.get<double>();
  // The range check has to come before the cast: converting a double such as 1e39, which no float
  // can represent, is undefined behaviour.
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(d);
}

// The parser stores non-negative whole numbers as unsigned and negative ones as signed, so each is
// checked against the limits of int in its own type. 1200 takes the first branch and -5 the
// second; 3000000000 is refused instead of wrapping, and 1.0 is refused because it is a
// floating-point number.
std::optional<int> DecodeInt(const Json& v) {
  if (v.is_number_unsigned()) {
    auto u = v.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(u);
  }
  if (v.is_number_integer()) {
    auto i = v.get<int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(i);
  }
  return std::nullopt;
}

// Writes the type beside the value, because JSON alone would not tell the float 1 from the int 1
// on reading. A string goes under "v" or "hex", never both.
template <typename Entry>
Json EncodeEntry(const Entry& e) {
  if (auto i = std::get_if<int>(&e)) return {{"t", "i"}, {"v", *i}};
  if (auto f = std::get_if<float>(&e)) return {{"t", "f"}, {"v", EncodeFloat(*f)}};
  const auto& s = std::get<std::string>(e);
  if (IsValidUtf8(s)) return {{"t", "s"}, {"v", s}};
  return {{"t", "s"}, {"hex", ToHex(s)}};
}

// Reads one entry; nullopt when it is not one this store writes.
template <typename Entry>
std::optional<Entry> DecodeEntry(const Json& e) {
  if (!e.is_object()) return std::nullopt;
  auto t = e.find("t");
  if (t == e.end() || !t->is_string()) return std::nullopt;
  const auto& type = t->get_ref<const std::string&>();
  auto v = e.find("v");
  if (type == "s") {
    // "v" is tried first for strings; "hex" counts only when "v" is absent or not a string.
    if (v != e.end() && v->is_string()) return Entry(v->get<std::string>());
    auto h = e.find("hex");
    if (h == e.end() || !h->is_string()) return std::nullopt;
    if (auto s = FromHex(h->get_ref<const std::string&>())) return Entry(*s);
    return std::nullopt;
  }
  if (v == e.end()) return std::nullopt;
  if (type == "i") {
    if (auto i = DecodeInt(*v)) return Entry(*i);
  } else if (type == "f") {
    if (auto f = DecodeFloat(*v)) return Entry(*f);
  }
  return std::nullopt;
}

}  // namespace

// Loads before the constructor returns, so values and loadReport() are ready for the first caller.
PrefStore::PrefStore(std::shared_ptr<PrefStorage> storage) : storage_(std::move(storage)) { Load(); }

PrefStore::PrefStore(const std::filesystem::path& file)
    : PrefStore(file.empty() ? nullptr : std::make_shared<FilePrefStorage>(file)) {}

// The three getters never convert between types: after SetFloat("x", 1), GetInt("x", 7) returns 7,
// just as for a missing key.
int PrefStore::GetInt(const std::string& k, int d) const {
  auto it = values_.find(k);
  if (it == values_.end()) return d;
  if (auto p = std::get_if<int>(&it->second)) return *p;
  return d;
}

float PrefStore::GetFloat(const std::string& k, float d) const {
  auto it = values_.find(k);
  if (it == values_.end()) return d;
  if (auto p = std::get_if<float>(&it->second)) return *p;
  return d;
}

std::string PrefStore::GetString(const std::string& k, const std::string& d) const {
  auto it = values_.find(k);
  if (it == values_.end()) return d;
  if (auto p = std::get_if<std::string>(&it->second)) return *p;
  return d;
}

void PrefStore::SetInt(const std::string& k, int v) { Set(k, v); }
void PrefStore::SetFloat(const std::string& k, float v) { Set(k, v); }
void PrefStore::SetString(const std::string& k, const std::string& v) { Set(k, v); }

// Stores the value and marks the store dirty only when something differs. A new type under an
// existing key is a change even if the number is equal, since the type is saved too.
void PrefStore::Set(const std::string& key, Entry value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second.index() == value.index()) {
    // Settings screens write the same value every frame; that is not a change.
    // Floats compare by bits so that -0 over 0 (or a NaN) still counts.
    const float* a = std::get_if<float>(&it->second);
    // The indexes were found equal above, so `value` is sure to hold a float here and std::get
    // cannot throw.
    bool same = a ? std::bit_cast<uint32_t>(*a) == std::bit_cast<uint32_t>(std::get<float>(value))
                  : it->second == value;
    if (same) return;
  }
  values_[key] = std::move(value);
  MarkChanged();
}

bool PrefStore::HasKey(const std::string& k) const { return values_.count(k) != 0; }

// Deleting a key that does not exist leaves the store unchanged and causes no write.
void PrefStore::DeleteKey(const std::string& k) {
  if (values_.erase(k) != 0) MarkChanged();
}

// Only the first change after a save records the time. Later ones do not push the save back, so a
// value that changes every frame still reaches the disk.
void PrefStore::MarkChanged() {
  if (!dirty_) changedAt_ = lastTick_;
  dirty_ = true;
}

// Builds the complete file from the map. Keys that are not valid UTF-8 go to a separate object,
// because dump() throws on such text; that object is left out when empty.
std::string PrefStore::Serialize() const {
  Json values = Json::object();
  Json hexKeys = Json::object();
  for (const auto& [key, entry] : values_) {
    if (IsValidUtf8(key))
      values[key] = EncodeEntry(entry);
    else
      hexKeys[ToHex(key)] = EncodeEntry(entry);
  }
  Json root = {{"version", kVersion}, {"values", std::move(values)}};
  if (!hexKeys.empty()) root["hexKeys"] = std::move(hexKeys);
  return root.dump(1) + "\n";
}

// True means nothing is left to write, which includes a store without storage. After a failure the
// store stays dirty, so the changes are not lost and a later call tries again.
bool PrefStore::Save() {
  if (!dirty_) return true;
  if (!storage_) {
    dirty_ = false;
    return true;
  }
  // Said once, when loading found why; the changes stay in memory.
  if (!canSave_) return false;
  std::string error;
  if (!storage_->Write(Serialize(), error)) {
    log::Error("PrefStore: could not save preferences to '{}' ({}); the previous file is kept",
               storage_->Describe(), error);
    // Only Tick waits for this time; a direct call to Save() tries again at once.
    retryAt_ = lastTick_ + kRetryDelay;
    return false;
  }
  dirty_ = false;
  changedAt_ = -1;
  retryAt_ = -1;
  return true;
}

// The clock is recorded even when nothing is due, since MarkChanged and Save take their times from
// it. A change noted at 5.0 is written by the first tick at 6.0 or later; if that write fails at
// 6.0, the next automatic attempt comes at 16.0 or later.
void PrefStore::Tick(double realSeconds) {
  lastTick_ = realSeconds;
  if (!dirty_ || !canSave_ || realSeconds < changedAt_ + kSaveDelay || realSeconds < retryAt_) return;
  Save();
}

namespace {

// The files this store writes nest three deep; anything much deeper is not one of
// them, and is refused before the parser builds a tree of it.
constexpr int kMaxNesting = 16;

// Scans brackets without parsing, in constant memory. Brackets inside strings are skipped, and a
// backslash hides the next character, so an escaped quote does not end the string. Malformed text
// may drive the depth below zero; the parser judges that later.
bool NestsDeeperThan(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

}  // namespace

// Resets all load state, then runs from the cheapest check to the most detailed. Each early return
// leaves the map empty; only damage inside single entries lets the rest survive.
void PrefStore::Load() {
  values_.clear();
  dirty_ = false;
  canSave_ = true;
  report_ = {};
  reportTold_ = false;
  changedAt_ = -1;
  retryAt_ = -1;
  if (!storage_) return;

  std::string why;
  // Asked before reading, because SetAside and KeepCopyOfDamaged look at canSave_ to learn whether
  // they may touch the stored file. Reading goes on either way.
  if (!storage_->Writable(why)) {
    canSave_ = false;
    report_.issue = LoadIssue::OtherCopy;
    log::Warn("PrefStore: {}; this copy reads the preferences in '{}' but saves nothing", why,
              storage_->Describe());
  }

  SmallFile file = storage_->Read();
  switch (file.status) {
    case SmallFile::Status::Missing:
      // Nothing stored yet is the normal first run: no issue is reported and saving stays allowed.
      return;
    case SmallFile::Status::NotRegular:
    case SmallFile::Status::Failed:
      log::Error("PrefStore: cannot read the preferences file '{}' ({}); it is left as it is and nothing is "
                 "saved this run",
                 storage_->Describe(), file.error);
      return StopSaving();
    case SmallFile::Status::TooLarge:
      return SetAside(file.error);
    case SmallFile::Status::Read:
      break;
  }
  const std::string& text = file.bytes;

  if (NestsDeeperThan(text, kMaxNesting)) return SetAside(fmt::format("nested deeper than {}", kMaxNesting));
  // With exceptions off, a syntax error comes back as a discarded value, which is tested next.
  Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) return SetAside(text.empty() ? "empty file" : "not valid JSON");
  if (!root.is_object()) return SetAside("not a JSON object");
  auto version = root.find("version");
  if (version == root.end() || !version->is_number_integer()) return SetAside("no version");
  if (version->get<int64_t>() != kVersion)
    return SetAside(fmt::format("unknown version {}", version->get<int64_t>()));
  auto values = root.find("values");
  if (values == root.end() || !values->is_object()) return SetAside("no \"values\" object");

  // Every entry that reads correctly is kept; the others are named.
  std::vector<std::string> damaged;
  for (const auto& [key, entry] : values->items()) {
    if (auto e = DecodeEntry<Entry>(entry)) values_[key] = std::move(*e);
    else damaged.push_back(fmt::format("bad value for key \"{}\"", key));
  }
  // Read after the plain keys, so a hex key that decodes to the same bytes as a plain one replaces
  // its value.
  if (auto hexKeys = root.find("hexKeys"); hexKeys != root.end()) {
    if (!hexKeys->is_object()) {
      damaged.emplace_back("\"hexKeys\" is not an object");
    } else {
      for (const auto& [hexKey, entry] : hexKeys->items()) {
        auto key = FromHex(hexKey);
        auto e = DecodeEntry<Entry>(entry);
        if (key && e) values_[*key] = std::move(*e);
        else damaged.push_back(fmt::format("bad hex key \"{}\"", hexKey));
      }
    }
  }
  if (!damaged.empty()) KeepCopyOfDamaged(text, damaged);
}

// Keeps an issue already reported, so OtherCopy is not overwritten by the more general NotSaving.
void PrefStore::StopSaving() {
  canSave_ = false;
  if (report_.issue == LoadIssue::None) report_.issue = LoadIssue::NotSaving;
}

// Gives up on the whole file. Saving stays allowed only if the old bytes were moved away;
// otherwise the next save would replace them.
void PrefStore::SetAside(const std::string& reason) {
  values_.clear();
  if (!canSave_) {
    // Another copy writes there: it is not this one's to move.
    log::Warn("PrefStore: preferences file '{}' is damaged ({}); left as it is, starting with default preferences",
              storage_->Describe(), reason);
    return;
  }
  std::string where, error;
  if (!storage_->SetAside(where, error)) {
    log::Error("PrefStore: preferences file '{}' is damaged ({}) and could not be moved to '{}' ({}); "
               "starting with default preferences and saving nothing this run, so that the file stays",
               storage_->Describe(), reason, where, error);
    return StopSaving();
  }
  log::Warn("PrefStore: preferences file '{}' is damaged ({}); moved it to '{}' and starting with "
            "default preferences",
            storage_->Describe(), reason, where);
  report_.issue = LoadIssue::SetAside;
  report_.setAsideTo = where;
}

// The copy must succeed before anything is written, because the rewrite at the end drops the
// damaged entries for good. If it fails, the entries that were read stay usable in memory and
// saving stops.
void PrefStore::KeepCopyOfDamaged(const std::string& bytes, const std::vector<std::string>& damaged) {
  std::string list;
  for (const auto& d : damaged) list += (list.empty() ? "" : "; ") + d;
  if (!canSave_) {
    log::Warn("PrefStore: preferences file '{}' has {} damaged entries ({}); kept the other {}, the file is left "
              "as it is",
              storage_->Describe(), damaged.size(), list, values_.size());
    return;
  }
  std::string where, error;
  if (!storage_->KeepCopy(bytes, where, error)) {
    log::Error("PrefStore: preferences file '{}' has {} damaged entries ({}) and no copy of it could be made at "
               "'{}' ({}); kept the other {} entries and saving nothing this run, so that the file stays",
               storage_->Describe(), damaged.size(), list, where, error, values_.size());
    return StopSaving();
  }
  log::Warn("PrefStore: preferences file '{}' has {} damaged entries ({}); copied it to '{}' and kept the other {} "
            "entries",
            storage_->Describe(), damaged.size(), list, where, values_.size());
  report_.issue = LoadIssue::SetAside;
  report_.setAsideTo = where;
  report_.keptEntries = !values_.empty();
  report_.damagedEntries = int(damaged.size());
  // The file is rewritten with what was kept at once, so the damage is not met again.
  dirty_ = true;
  // If this write fails, the store stays dirty and Tick tries again.
  Save();
}

namespace {
// Null when no engine runs, with a warning on each call. The functions below then return the
// caller's default or false, and setters do nothing.
PrefStore* CurrentStore() {
  Engine* e = Engine::Current();
  if (!e) log::Warn("PlayerPrefs: used with no engine running");
  return e ? &e->prefs() : nullptr;
}
}  // namespace

int PlayerPrefs::GetInt(const std::string& k, int d) {
  auto* s = CurrentStore();
  return s ? s->GetInt(k, d) : d;
}
float PlayerPrefs::GetFloat(const std::string& k, float d) {
  auto* s = CurrentStore();
  return s ? s->GetFloat(k, d) : d;
}
std::string PlayerPrefs::GetString(const std::string& k, const std::string& d) {
  auto* s = CurrentStore();
  return s ? s->GetString(k, d) : d;
}
void PlayerPrefs::SetInt(const std::string& k, int v) {
  if (auto* s = CurrentStore()) s->SetInt(k, v);
}
void PlayerPrefs::SetFloat(const std::string& k, float v) {
  if (auto* s = CurrentStore()) s->SetFloat(k, v);
}
void PlayerPrefs::SetString(const std::string& k, const std::string& v) {
  if (auto* s = CurrentStore()) s->SetString(k, v);
}
bool PlayerPrefs::HasKey(const std::string& k) {
  auto* s = CurrentStore();
  return s && s->HasKey(k);
}
void PlayerPrefs::DeleteKey(const std::string& k) {
  if (auto* s = CurrentStore()) s->DeleteKey(k);
}
void PlayerPrefs::Save() {
  if (auto* s = CurrentStore()) s->Save();
}

}  // namespace eng
