#include "engine/prefs/prefs.h"

#include "engine/core/engine.h"

namespace eng {
// Placeholder bodies until the on-disk store lands: values live in memory.
PrefStore::PrefStore(std::filesystem::path file) : file_(std::move(file)) {}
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
void PrefStore::SetInt(const std::string& k, int v) { values_[k] = v; MarkChanged(); }
void PrefStore::SetFloat(const std::string& k, float v) { values_[k] = v; MarkChanged(); }
void PrefStore::SetString(const std::string& k, const std::string& v) { values_[k] = v; MarkChanged(); }
bool PrefStore::HasKey(const std::string& k) const { return values_.count(k) != 0; }
void PrefStore::DeleteKey(const std::string& k) { values_.erase(k); MarkChanged(); }
void PrefStore::DeleteAll() { values_.clear(); MarkChanged(); }
bool PrefStore::Save() { dirty_ = false; return true; }
void PrefStore::Reload() {}
void PrefStore::Tick(double t) { lastTick_ = t; }
void PrefStore::MarkChanged() { dirty_ = true; changedAt_ = lastTick_; }
std::filesystem::path PrefStore::DefaultFile() { return {}; }

int PlayerPrefs::GetInt(const std::string& k, int d) { return Engine::Get().prefs().GetInt(k, d); }
float PlayerPrefs::GetFloat(const std::string& k, float d) { return Engine::Get().prefs().GetFloat(k, d); }
std::string PlayerPrefs::GetString(const std::string& k, const std::string& d) { return Engine::Get().prefs().GetString(k, d); }
void PlayerPrefs::SetInt(const std::string& k, int v) { Engine::Get().prefs().SetInt(k, v); }
void PlayerPrefs::SetFloat(const std::string& k, float v) { Engine::Get().prefs().SetFloat(k, v); }
void PlayerPrefs::SetString(const std::string& k, const std::string& v) { Engine::Get().prefs().SetString(k, v); }
bool PlayerPrefs::HasKey(const std::string& k) { return Engine::Get().prefs().HasKey(k); }
void PlayerPrefs::DeleteKey(const std::string& k) { Engine::Get().prefs().DeleteKey(k); }
void PlayerPrefs::Save() { Engine::Get().prefs().Save(); }
}  // namespace eng
