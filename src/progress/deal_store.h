#pragma once
// An unfinished deal kept on disk, one file per world beside the preferences
// ("deal-world1.json", ...), so that leaving it in any way (the window closed, a
// screen change, a crash, a power cut) loses nothing: opening the world again
// continues it. Written like the preferences: a temporary file, flushed and
// renamed over the old one, so a file is always the old deal or the new one; a
// file that does not read as a whole deal is set aside, reported and never
// loaded in part. Only the copy of the game that holds the folder's lock writes.
//
// The store knows nothing of the board: a deal is plain data, cards named by
// their place in the board's card order (the tableau as the board screen lays it
// out, then the stock cards as they were made).
//
// Without a data folder (preferences in memory) the deals stay in memory too.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace progress {

struct StoredCard {
  std::string name;      // the card object's name, kept so the history and covers read the same
  int value = 0;         // 1 to 52
  std::string location;  // IN_NO_TRAY, IN_EXTRA_TRAY or IN_SPARE_TRAY
  bool faceUp = false;
  int scoreToAdd = 0;  // the points of its last play, paid back by undo
  // Where its last move started, for undo.
  std::string fromLocation;
  std::array<float, 3> fromPosition{};
  std::array<float, 3> fromRotation{};
};

struct StoredDeal {
  int world = 0;
  std::string board;    // the board screen, "B" + world
  std::string cardSet;  // the card set template
  std::string kind;     // kDealKindWinnable, kDealKindRandom or kDealKindQuick
  int tableauCards = 0;
  std::vector<StoredCard> cards;  // the board's card order, all 52
  std::vector<int> stock;         // card indices, top first
  std::vector<int> waste;         // card indices, bottom first
  std::vector<int> history;       // undo history, card indices, oldest first
  bool hasDoneUndo = false;
  int score = 0;
  int scoreMultiplier = 1;
  double elapsedSeconds = 0;  // play time shown in the top bar
  int moves = 0;              // settled moves since the deal, for log lines and tests
  std::vector<int> dealt;     // every card's value as dealt, for a replay
  std::string day;            // the daily deal's date, YYYY-MM-DD; empty for a world's deal
};

inline constexpr const char* kDealKindWinnable = "winnable";
inline constexpr const char* kDealKindRandom = "random";
inline constexpr const char* kDealKindQuick = "quick";

// The same cards dealt again.
struct ReplayRequest {
  std::vector<int> dealt;
  std::string kind;
};

class DealStore {
 public:
  static void ResetClassState();

  // The daily deal's place in the store, apart from every world's
  // ("deal-daily.json"); the worlds' places are their numbers.
  static constexpr int kDailySlot = -1;
  // "world 3" or "the daily deal", for log lines.
  static std::string NameOf(int slot);

  // A deal of that world waits to be resumed. Cheap: no file is read.
  static bool IsStored(int world);
  // The worlds with a stored deal, in order.
  static std::vector<int> StoredWorlds();
  // The stored deal of that world, read whole. A file that cannot be used is set
  // aside (its name goes into lastProblem) and nullopt comes back.
  static std::optional<StoredDeal> Load(int world);
  // Replaces the world's stored deal; false (and a log line) when nothing was
  // written, in which case the previous file stays.
  static bool Save(const StoredDeal& deal);
  // The deal ended or was given up for a new one.
  static void Forget(int world);
  // Moves the world's file out of the way (a deal that does not fit its board).
  static void SetAside(int world, const std::string& why);

  static std::string Serialize(const StoredDeal& deal);
  // The deal in `bytes` when it is a whole, consistent deal; otherwise nullopt and
  // `why` says what is wrong.
  static std::optional<StoredDeal> Parse(std::string_view bytes, std::string& why);

  static void RequestReplay(int world, ReplayRequest request);
  // The replay asked for that world, once.
  static std::optional<ReplayRequest> TakeReplay(int world);
  static bool IsReplayRequested(int world);

  // Where the deals of this run go; empty: memory.
  static std::filesystem::path Folder();
  static std::filesystem::path FileOf(int world);
  // The last stored deal that could not be used, and where it went.
  static const std::string& lastProblem();
  static int savesThisRun();
};

}  // namespace progress
