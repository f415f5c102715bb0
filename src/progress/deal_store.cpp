/*
 * Keeps one unfinished deal per slot as JSON, in a file through FilePrefStorage or in a map when
 * there is no data folder. Save turns a deal into text with Serialize; Load reads the text back,
 * lets Parse check it and hands a deal that fails to SetAside, so a caller gets a checked deal or
 * nothing. Folder decides between disk and memory on each call, and the methods test it before
 * they use a file. The open storages, the memory copies, the replay requests and the counters
 * share one State, which ResetClassState replaces.
 */
#include "progress/deal_store.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/pref_storage.h"

namespace progress {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Parse accepts this number alone, so raising it makes it refuse the files already stored.
constexpr int kVersion = 1;
constexpr int kDeckSize = 52;
const char* const kFilePrefix = "deal-world";
const char* const kFileSuffix = ".json";

// Everything the store remembers between calls. The replay requests live only here and are not
// written to disk.
struct State {
  // Per world: the file's storage (its writer holds the folder's lock), or the
  // bytes kept in memory when there is no data folder.
  std::map<int, std::unique_ptr<eng::FilePrefStorage>> files;
  std::map<int, std::string> memory;
  std::map<int, ReplayRequest> replays;
  std::string lastProblem;
  // Set after the first warning that the folder cannot be written, so that later saves do not
  // repeat it.
  bool toldNotWritable = false;
  int saves = 0;
};

// Created at the first call, so it does not depend on the order in which statics of other files
// are set up.
State& S() {
  static State s;
  return s;
}

bool IsLocation(const std::string& l) { return l == "IN_NO_TRAY" || l == "IN_EXTRA_TRAY" || l == "IN_SPARE_TRAY"; }

bool IsKind(const std::string& k) { return k == kDealKindWinnable || k == kDealKindRandom || k == kDealKindQuick; }

// True when the list holds each value from 1 to 52 exactly once. With the length fixed at 52,
// refusing repeats and values out of range is enough; no second pass for missing values is needed.
bool IsPermutation(const std::vector<int>& values) {
  if (values.size() != size_t(kDeckSize)) return false;
  // One slot more than the deck, so that a value indexes it directly and slot 0 stays unused.
  std::vector<bool> seen(kDeckSize + 1, false);
  for (int v : values) {
    if (v < 1 || v > kDeckSize || seen[size_t(v)]) return false;
    seen[size_t(v)] = true;
  }
  return true;
}

json Vec(const std::array<float, 3>& v) { return json::array({v[0], v[1], v[2]}); }

// Takes exactly three finite numbers of at most a million in size. On failure out may be partly
// filled, so callers must drop the card, as Parse does.
bool ReadVec(const json& j, std::array<float, 3>& out) {
  if (!j.is_array() || j.size() != 3) return false;
  for (size_t i = 0; i < 3; ++i) {
    if (!j[i].is_number()) return false;
    const double d = j[i].get<double>();
    if (!std::isfinite(d) || std::fabs(d) > 1e6) return false;
    out[i] = float(d);
  }
  return true;
}

// Returns null without a data folder, which is why callers test Folder first. The storage is made
// once per slot and kept, with its path fixed at that moment, until ResetClassState drops it.
eng::FilePrefStorage* FileStorage(int world) {
  const fs::path folder = DealStore::Folder();
  if (folder.empty()) return nullptr;
  auto& slot = S().files[world];
  if (!slot) slot = std::make_unique<eng::FilePrefStorage>(DealStore::FileOf(world));
  return slot.get();
}

// Indices of cards, each in range and each once.
bool ReadIndices(const json& j, const char* what, std::vector<int>& out, std::string& why) {
  if (!j.is_array()) {
    why = std::string(what) + " is not a list";
    return false;
  }
  std::set<int> seen;
  for (const json& e : j) {
    if (!e.is_number_integer()) {
      why = std::string(what) + " holds something that is not a card";
      return false;
    }
    const int i = e.get<int>();
    // The insert runs only for an index in range, and its second member is false when the card was
    // already named. An index that passes can be used on the 52 cards directly.
    if (i < 0 || i >= kDeckSize || !seen.insert(i).second) {
      why = std::string(what) + " names card " + std::to_string(i) + " wrongly or twice";
      return false;
    }
    out.push_back(i);
  }
  return true;
}

}  // namespace

// Drops the deals kept in memory, the replay requests and the counters; files on disk stay.
void DealStore::ResetClassState() { S() = State(); }

fs::path DealStore::Folder() {
  eng::Engine* e = eng::Engine::Current();
  // Without a running engine the path is empty, which the rest of the store takes to mean memory.
  return e ? e->dataFolder() : fs::path();
}

// World 3 gives "deal-world3.json". With an empty folder the result would be a bare relative name,
// so callers check Folder before using it.
fs::path DealStore::FileOf(int world) {
  if (world == kDailySlot) return Folder() / (std::string("deal-daily") + kFileSuffix);
  return Folder() / (kFilePrefix + std::to_string(world) + kFileSuffix);
}

std::string DealStore::NameOf(int slot) {
  return slot == kDailySlot ? std::string("the daily deal") : "world " + std::to_string(slot);
}

// Looks only for the file or the map entry, so a deal that Load later refuses still counts as
// stored. A failed file check reads as not stored.
bool DealStore::IsStored(int world) {
  if (Folder().empty()) return S().memory.count(world) > 0;
  std::error_code ec;
  return fs::is_regular_file(FileOf(world), ec);
}

std::vector<int> DealStore::StoredWorlds() {
  std::vector<int> out;
  const fs::path folder = Folder();
  if (folder.empty()) {
    for (auto& [w, bytes] : S().memory) out.push_back(w);
    return out;
  }
  std::error_code ec;
  const std::string prefix = kFilePrefix, suffix = kFileSuffix;
  // The error_code forms keep a missing or unreadable folder from throwing; the loop just ends
  // with what it has found.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // The length test comes first: it leaves at least one character between prefix and suffix and
    // keeps the subtraction in the compare from wrapping.
    if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
      continue;
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    // At most six digits, so std::stoi cannot overflow; names such as "deal-world1-old.json" are
    // passed over.
    if (digits.empty() || digits.size() > 6 || !std::all_of(digits.begin(), digits.end(), ::isdigit)) continue;
    std::error_code rc;
    if (it->is_regular_file(rc)) out.push_back(std::stoi(digits));
  }
  // Directory iteration has no set order.
  std::sort(out.begin(), out.end());
  return out;
}

// Writes the fields that Parse asks for, under the same keys. A field added here as required in
// Parse makes files stored before it unreadable.
std::string DealStore::Serialize(const StoredDeal& d) {
  json cards = json::array();
  for (const StoredCard& c : d.cards)
    cards.push_back({{"name", c.name},
                     {"value", c.value},
                     {"location", c.location},
                     {"faceUp", c.faceUp},
                     {"scoreToAdd", c.scoreToAdd},
                     {"from", {{"location", c.fromLocation}, {"position", Vec(c.fromPosition)},
                               {"rotation", Vec(c.fromRotation)}}}});
  json j = {{"version", kVersion},
            {"world", d.world},
            {"board", d.board},
            {"cardSet", d.cardSet},
            {"kind", d.kind},
            {"tableauCards", d.tableauCards},
            {"cards", cards},
            {"stock", d.stock},
            {"waste", d.waste},
            {"history", d.history},
            {"hasDoneUndo", d.hasDoneUndo},
            {"score", d.score},
            {"scoreMultiplier", d.scoreMultiplier},
            {"elapsedSeconds", d.elapsedSeconds},
            {"moves", d.moves},
            {"dealt", d.dealt}};
  // Left out for a world's deal; Parse takes a missing day as an empty one.
  if (!d.day.empty()) j["day"] = d.day;
  return j.dump(1);
}

// Checks in stages: the JSON itself, the version, the plain fields, each card, the piles, and last
// whether cards and piles agree. Later stages lean on earlier ones, so their order matters. The
// deal is returned only after the last check.
std::optional<StoredDeal> DealStore::Parse(std::string_view bytes, std::string& why) {
  // The final false turns exceptions off, so broken text comes back as a discarded value.
  const json j = json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    why = "not a JSON object";
    return std::nullopt;
  }
  // Both helpers set why to name the missing or mistyped key, so the chained calls below need no
  // messages of their own.
  auto intField = [&](const char* key, int& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_number_integer()) {
      why = std::string("no whole number \"") + key + "\"";
      return false;
    }
    out = it->get<int>();
    return true;
  };
  auto textField = [&](const char* key, std::string& out) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_string()) {
      why = std::string("no text \"") + key + "\"";
      return false;
    }
    out = it->get<std::string>();
    return true;
  };
  StoredDeal d;
  int version = 0;
  if (!intField("version", version)) return std::nullopt;
  // Tested before the other fields, so a file of another version is reported as that and not as
  // one with a field missing.
  if (version != kVersion) {
    why = "version " + std::to_string(version) + " is not one this game reads";
    return std::nullopt;
  }
  if (!intField("world", d.world) || !textField("board", d.board) || !textField("cardSet", d.cardSet) ||
      !textField("kind", d.kind) || !intField("tableauCards", d.tableauCards) || !intField("score", d.score) ||
      !intField("scoreMultiplier", d.scoreMultiplier) || !intField("moves", d.moves))
    return std::nullopt;
  if (auto day = j.find("day"); day != j.end()) {
    if (!day->is_string()) {
      why = "the daily deal's day is not a text";
      return std::nullopt;
    }
    d.day = day->get<std::string>();
  }
  if (!IsKind(d.kind)) {
    why = "unknown kind of deal \"" + d.kind + "\"";
    return std::nullopt;
  }
  // The tableau may hold 1 to 51 cards, which leaves at least one index for a stock card.
  if (d.tableauCards < 1 || d.tableauCards >= kDeckSize || d.scoreMultiplier < 1) {
    why = "the tableau size or the streak is out of range";
    return std::nullopt;
  }
  auto undo = j.find("hasDoneUndo");
  auto elapsed = j.find("elapsedSeconds");
  if (undo == j.end() || !undo->is_boolean() || elapsed == j.end() || !elapsed->is_number()) {
    why = "no undo flag or play time";
    return std::nullopt;
  }
  d.hasDoneUndo = undo->get<bool>();
  // Read as any number, since a whole play time may be written without a fraction.
  d.elapsedSeconds = elapsed->get<double>();
  if (!std::isfinite(d.elapsedSeconds) || d.elapsedSeconds < 0 || d.elapsedSeconds > 1e9) {
    why = "the play time is out of range";
    return std::nullopt;
  }

  auto cards = j.find("cards");
  // The fixed size is what allows card indices 0 to 51 to be used on d.cards further down.
  if (cards == j.end() || !cards->is_array() || cards->size() != size_t(kDeckSize)) {
    why = "not 52 cards";
    return std::nullopt;
  }
  std::set<std::string> names;
  std::vector<int> values;
  for (const json& c : *cards) {
    StoredCard s;
    // Each contains call must precede its lookup: on a const json object, operator[] may not be
    // used with a key that is absent.
    if (!c.is_object() || !c.contains("name") || !c["name"].is_string() || !c.contains("value") ||
        !c["value"].is_number_integer() || !c.contains("location") || !c["location"].is_string() ||
        !c.contains("faceUp") || !c["faceUp"].is_boolean() || !c.contains("scoreToAdd") ||
        !c["scoreToAdd"].is_number_integer() || !c.contains("from") || !c["from"].is_object()) {
      why = "a card is incomplete";
      return std::nullopt;
    }
    s.name = c["name"].get<std::string>();
    s.value = c["value"].get<int>();
    s.location = c["location"].get<std::string>();
    s.faceUp = c["faceUp"].get<bool>();
    s.scoreToAdd = c["scoreToAdd"].get<int>();
    const json& from = c["from"];
    if (!from.contains("location") || !from["location"].is_string() || !from.contains("position") ||
        !from.contains("rotation") || !ReadVec(from["position"], s.fromPosition) ||
        !ReadVec(from["rotation"], s.fromRotation)) {
      why = "a card's last move is incomplete";
      return std::nullopt;
    }
    s.fromLocation = from["location"].get<std::string>();
    // The length is in bytes. The set refuses a second card of the same name.
    if (s.name.empty() || s.name.size() > 64 || !names.insert(s.name).second) {
      why = "a card name is empty, too long or given twice";
      return std::nullopt;
    }
    // An empty fromLocation is allowed for a card without a recorded move; the history check below
    // refuses it for cards that undo would bring back.
    if (!IsLocation(s.location) || (!s.fromLocation.empty() && !IsLocation(s.fromLocation))) {
      why = "a card lies nowhere known";
      return std::nullopt;
    }
    if (std::abs(s.scoreToAdd) > 1000000) {
      why = "a card's points are out of range";
      return std::nullopt;
    }
    values.push_back(s.value);
    d.cards.push_back(std::move(s));
  }
  // Each value passed alone; together they must form a full deck, so two cards of value 7 are
  // refused here.
  if (!IsPermutation(values)) {
    why = "the cards are not the 52 cards of a deck";
    return std::nullopt;
  }
  if (!j.contains("stock") || !j.contains("waste") || !j.contains("history") || !j.contains("dealt") ||
      !ReadIndices(j["stock"], "the stock", d.stock, why) || !ReadIndices(j["waste"], "the waste pile", d.waste, why) ||
      !ReadIndices(j["history"], "the undo history", d.history, why))
    return std::nullopt;
  if (!j["dealt"].is_array()) {
    why = "no dealt values";
    return std::nullopt;
  }
  for (const json& v : j["dealt"]) {
    if (!v.is_number_integer()) {
      why = "a dealt value is not a card";
      return std::nullopt;
    }
    d.dealt.push_back(v.get<int>());
  }
  // The dealt values are checked as strictly as the cards, as a replay deals from them.
  if (!IsPermutation(d.dealt)) {
    why = "the dealt values are not the 52 cards of a deck";
    return std::nullopt;
  }

  // The piles and the places the cards say they lie in must agree, card by card.
  int tableau = 0;
  for (size_t i = 0; i < d.cards.size(); ++i) {
    const std::string& l = d.cards[i].location;
    const bool inStock = std::find(d.stock.begin(), d.stock.end(), int(i)) != d.stock.end();
    const bool onWaste = std::find(d.waste.begin(), d.waste.end(), int(i)) != d.waste.end();
    // Compares in both directions: a card in the stock must say so, and a card that says so must
    // be there. As a card has one location, this also refuses a card listed in both piles, and one
    // in neither must be on the tableau.
    if (inStock != (l == "IN_EXTRA_TRAY") || onWaste != (l == "IN_SPARE_TRAY")) {
      why = "card " + std::to_string(i) + " is not in the pile its place names";
      return std::nullopt;
    }
    if (l == "IN_NO_TRAY") {
      ++tableau;
      // Indices below tableauCards are the tableau's own. With tableauCards at 30, card 30 and
      // those after it may not lie there.
      if (int(i) >= d.tableauCards) {
        why = "a stock card lies on the tableau";
        return std::nullopt;
      }
    }
  }
  if (d.waste.empty()) {
    why = "the waste pile is empty";
    return std::nullopt;
  }
  // A finished deal is not resumable, so it has to be removed with Forget and not saved.
  if (tableau == 0) {
    why = "the deal is already won";
    return std::nullopt;
  }
  // Undo needs a waste card with a recorded start for each step. An empty history passes.
  for (int i : d.history)
    if (d.cards[size_t(i)].location != "IN_SPARE_TRAY" || d.cards[size_t(i)].fromLocation.empty()) {
      why = "the undo history names a card that is not on the waste pile";
      return std::nullopt;
    }
  return d;
}

std::optional<StoredDeal> DealStore::Load(int world) {
  std::string bytes;
  std::string where;
  if (Folder().empty()) {
    auto it = S().memory.find(world);
    if (it == S().memory.end()) return std::nullopt;
    bytes = it->second;
    where = "memory";
  } else {
    eng::FilePrefStorage* file = FileStorage(world);
    eng::SmallFile f = file->Read();
    // A missing file is the ordinary case of no deal, so it is neither logged nor set aside; other
    // read failures are.
    if (f.status == eng::SmallFile::Status::Missing) return std::nullopt;
    where = file->Describe();
    if (f.status != eng::SmallFile::Status::Read) {
      SetAside(world, "cannot be read: " + f.error);
      return std::nullopt;
    }
    bytes = std::move(f.bytes);
  }
  std::string why;
  std::optional<StoredDeal> deal = Parse(bytes, why);
  // Guards against a file copied or renamed to another slot. Save picks the slot from deal.world,
  // so the daily deal must carry kDailySlot there to be found again.
  if (deal && deal->world != world) {
    why = "it is the deal of " + NameOf(deal->world);
    deal.reset();
  }
  if (!deal) {
    SetAside(world, why);
    return std::nullopt;
  }
  eng::log::Info("DealStore: resuming the deal of {} from {} ({} moves)", NameOf(world), where, deal->moves);
  return deal;
}

// The slot comes from the deal itself. In memory a save always succeeds and is counted like one on
// disk.
bool DealStore::Save(const StoredDeal& deal) {
  const std::string bytes = Serialize(deal);
  if (Folder().empty()) {
    S().memory[deal.world] = bytes;
    ++S().saves;
    return true;
  }
  eng::FilePrefStorage* file = FileStorage(deal.world);
  std::string why;
  // Asked before writing, so a copy of the game that may not write leaves the file alone.
  if (!file->Writable(why)) {
    if (!S().toldNotWritable) eng::log::Warn("DealStore: the deal is not kept: {}", why);
    S().toldNotWritable = true;
    return false;
  }
  if (!file->Write(bytes, why)) {
    eng::log::Error("DealStore: could not keep the deal of {} in {}: {}; the previous one stays", NameOf(deal.world),
                    file->Describe(), why);
    return false;
  }
  // Reached only after a successful write, so savesThisRun leaves out failed ones.
  ++S().saves;
  eng::log::Info("DealStore: stored the deal of {} after {} moves", NameOf(deal.world), deal.moves);
  return true;
}

void DealStore::Forget(int world) {
  if (Folder().empty()) {
    S().memory.erase(world);
    return;
  }
  eng::FilePrefStorage* file = FileStorage(world);
  std::string why;
  // Without the right to write, the file stays and the deal remains stored.
  if (!file->Writable(why)) return;
  std::error_code ec;
  // remove returns false when there was no file, so forgetting a slot that holds nothing logs
  // nothing.
  if (fs::remove(FileOf(world), ec)) eng::log::Info("DealStore: the deal of {} is over", NameOf(world));
}

// Called by Load for a deal it refuses, and open to callers whose board does not fit the deal. A
// memory copy is erased; a file is moved only when it can be written, and lastProblem records
// which of the three outcomes it was.
void DealStore::SetAside(int world, const std::string& why) {
  if (Folder().empty()) {
    S().memory.erase(world);
    S().lastProblem = "the stored deal of " + NameOf(world) + " (memory) " + why;
    eng::log::Error("DealStore: {}; a new deal is dealt", S().lastProblem);
    return;
  }
  eng::FilePrefStorage* file = FileStorage(world);
  std::string where, error, writable;
  if (!file->Writable(writable)) {
    S().lastProblem = file->Describe() + ": " + why + " (left in place: " + writable + ")";
  } else if (file->SetAside(where, error)) {
    S().lastProblem = file->Describe() + ": " + why + "; set aside as " + where;
  } else {
    S().lastProblem = file->Describe() + ": " + why + "; could not be set aside (" + error + ")";
  }
  eng::log::Error("DealStore: the stored deal {}; a new deal is dealt", S().lastProblem);
}

// A second request for the same world replaces the first.
void DealStore::RequestReplay(int world, ReplayRequest request) { S().replays[world] = std::move(request); }

std::optional<ReplayRequest> DealStore::TakeReplay(int world) {
  auto it = S().replays.find(world);
  if (it == S().replays.end()) return std::nullopt;
  // Moved out before the erase, which destroys the map's entry and makes a second call return
  // nothing.
  ReplayRequest r = std::move(it->second);
  S().replays.erase(it);
  return r;
}

bool DealStore::IsReplayRequested(int world) { return S().replays.count(world) > 0; }

// Keeps the latest problem even after later successful loads; empty until the first one.
const std::string& DealStore::lastProblem() { return S().lastProblem; }

int DealStore::savesThisRun() { return S().saves; }

}  // namespace progress
