#include "engine/prefs/prefs.h"
namespace eng {
PrefStore::PrefStore(std::filesystem::path) {}
void PrefStore::Tick(double) {}
bool PrefStore::Save() { return true; }
}  // namespace eng
