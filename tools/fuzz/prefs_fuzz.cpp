// libFuzzer target: the preference file reader takes any bytes without a crash or
// undefined behaviour, and so do the game's readers of the stored values.
//
// A file it refuses is set aside whole and the store starts empty. A file with some
// damaged entries keeps the others: a copy of the bytes as they were is set aside
// and the file is rewritten with what was kept, which then reads without damage. A
// file it accepts keeps its values through a save and a reload.
//
// The statistics, the world selection's stored numbers and the stored scroll
// position are then read (and counted on) from the same bytes: no sum overflows,
// no count wraps, no world number leaves the forty worlds.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/pref_storage.h"
#include "engine/prefs/prefs.h"
#include "progress/level_manager.h"
#include "screens/world_progress.h"
#include "ui/plane_motion.h"

namespace {

using eng::PlayerPrefs;
namespace wp = screens::world_progress;

void CheckStore(const std::string& bytes) {
  auto storage = std::make_shared<eng::MemoryPrefStorage>();
  storage->bytes = bytes;
  eng::PrefStore store(storage);
  const auto& report = store.loadReport();
  if (!store.canSave()) std::abort();
  if (report.issue == eng::PrefStore::LoadIssue::SetAside) {
    // The damaged bytes are kept aside exactly.
    if (storage->setAside.size() != 1 || storage->setAside[0] != bytes) std::abort();
    if (report.damagedEntries == 0) {
      if (storage->bytes) std::abort();  // refused whole: moved away
      return;
    }
    // Partly damaged: what was kept is written back and reads cleanly.
    if (!storage->bytes || store.dirty()) std::abort();
    eng::PrefStore again(storage);
    if (again.loadReport().issue != eng::PrefStore::LoadIssue::None || storage->setAside.size() != 1) std::abort();
  } else if (report.issue != eng::PrefStore::LoadIssue::None || !storage->setAside.empty()) {
    std::abort();
  }
  // Accepted: a save of what was read, read again, gives the same bytes once more.
  store.SetInt("fuzz-marker", 1);
  if (!store.Save() || !storage->bytes) std::abort();
  const std::string first = *storage->bytes;
  eng::PrefStore again(storage);
  if (storage->setAside.size() > 1 || again.loadReport().issue != eng::PrefStore::LoadIssue::None) std::abort();
  again.SetInt("fuzz-marker", 2);
  again.SetInt("fuzz-marker", 1);
  if (!again.Save() || *storage->bytes != first) std::abort();
}

void CheckReaders(const std::string& bytes) {
  auto storage = std::make_shared<eng::MemoryPrefStorage>();
  storage->bytes = bytes;
  eng::EngineOptions o;
  o.prefsStorage = storage;
  eng::Engine engine(o);
  using progress::LevelManager;
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  for (int world : {kMin, -1, 0, 1, 2, 3, 4, 5, 39, 40, 41, kMax}) {
    const int64_t played = LevelManager::GetNumberOfGamesPlayed(world);
    const float ratio = LevelManager::GetWinningLosingRatio(world);
    if (played < 0 || LevelManager::GetBestScore(world) < 0 || !(ratio >= 0 && ratio <= 1)) std::abort();
    if (wp::WinningLosingRatioText(played, ratio).find('-') != std::string::npos) std::abort();
    const int wins = LevelManager::GetNumberOfWins(world), loses = LevelManager::GetNumberOfLoses(world);
    LevelManager::AddWinningGame(world);
    LevelManager::AddLosingGame(world);
    if (LevelManager::GetNumberOfWins(world) < wins || LevelManager::GetNumberOfLoses(world) < loses) std::abort();
  }
  const int before = PlayerPrefs::GetInt("lastUnlockedWorldNumber", 1);
  const bool had41 = PlayerPrefs::HasKey("world41isUnlocked"), hadMin = PlayerPrefs::HasKey("world-2147483648isUnlocked");
  wp::ApplyUnlockRule();
  const int after = PlayerPrefs::GetInt("lastUnlockedWorldNumber", 1);
  if (after != before && (after < 1 || after > wp::kNumberOfWorlds)) std::abort();
  if ((!had41 && PlayerPrefs::HasKey("world41isUnlocked")) ||
      (!hadMin && PlayerPrefs::HasKey("world-2147483648isUnlocked")))
    std::abort();
  const int page = wp::PageOfWorld(wp::ClampWorld(PlayerPrefs::GetInt("lastPlayedBoardNumber", 1)));
  if (page < 1 || page > wp::kNumberOfWorlds / wp::kWorldsPerPage) std::abort();
  const float y = ui::plane_motion::StoredScrollY(PlayerPrefs::GetFloat("lastWorldSelectScrollYPos", 0), -1, 3, 8);
  if (!std::isfinite(y)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::log::SetLevel(eng::log::Level::Off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  CheckStore(bytes);
  CheckReaders(bytes);
  return 0;
}
