#pragma once
#include <filesystem>
namespace eng {
class PrefStore {
 public:
  explicit PrefStore(std::filesystem::path file);
  void Tick(double realSeconds);
  bool Save();
};
}  // namespace eng
