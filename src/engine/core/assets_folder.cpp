/*
 * Works out where installed data may be and picks the first place that exists. The candidate
 * functions only join paths from the executable's folder and the environment, best first, without
 * looking at the disk; FindAssetsFolder does the looking and logs the whole list when nothing
 * fits.
 */
#include "engine/core/assets_folder.h"

#include <cstdlib>
#include <string_view>
#include <system_error>

#include "engine/core/log.h"

namespace eng {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kAssets = "assets";

// XDG folders must be absolute; relative entries are ignored.
bool Absolute(const char* s) { return s && *s == '/'; }

}  // namespace

fs::path ExecutableFolder() {
  // With an error code the call does not throw on failure; the empty result makes the candidate
  // functions leave out the entries beside the executable.
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe.parent_path();
}

std::vector<fs::path> DataFolderCandidates(const fs::path& executableFolder, const fs::path& buildName,
                                           const fs::path& shareName) {
  std::vector<fs::path> out;
  if (!executableFolder.empty()) {
    out.push_back(executableFolder / buildName);
    // The ".." is folded in the text alone: /usr/bin becomes /usr/share/<shareName>.
    out.push_back((executableFolder / ".." / "share" / shareName).lexically_normal());
  }
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  if (Absolute(dataHome))
    out.push_back(fs::path(dataHome) / shareName);
  else if (Absolute(home))
    out.push_back(fs::path(home) / ".local" / "share" / shareName);
  const char* dataDirs = std::getenv("XDG_DATA_DIRS");
  std::string_view dirs = dataDirs && *dataDirs ? dataDirs : "/usr/local/share/:/usr/share/";
  while (!dirs.empty()) {
    const size_t colon = dirs.find(':');
    const std::string dir(dirs.substr(0, colon));
    // An empty entry, as in "/a::/b", fails this test too and is dropped.
    if (Absolute(dir.c_str())) out.push_back(fs::path(dir) / shareName);
    // Must come before the remove_prefix: npos + 1 wraps to 0, nothing would be removed and the
    // loop would never end.
    if (colon == std::string_view::npos) break;
    dirs.remove_prefix(colon + 1);
  }
  return out;
}

std::vector<fs::path> AssetsFolderCandidates(const fs::path& executableFolder, std::string_view applicationName) {
  if (applicationName.empty()) {
    if (executableFolder.empty()) return {};
    return {executableFolder / kAssets};
  }
  return DataFolderCandidates(executableFolder, kAssets, fs::path(applicationName) / kAssets);
}

fs::path FindAssetsFolder(std::string_view applicationName) {
  const auto candidates = AssetsFolderCandidates(ExecutableFolder(), applicationName);
  for (const fs::path& c : candidates) {
    std::error_code ec;
    if (fs::is_directory(c, ec)) return c;
  }
  std::string looked;
  for (const fs::path& c : candidates) {
    if (!looked.empty()) looked += ", ";
    looked += c.string();
  }
  log::Error("No assets folder found (looked in {}); boards fall back to the built-in layout", looked);
  return {};
}

}  // namespace eng
