#pragma once
// Where the game's data files (board layouts, shipped pages) are: beside the
// executable in a build tree, in the share folder of the prefix it is installed in,
// or in the XDG data folders. Never a path compiled in from the source tree.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// The folder holding the running executable (empty if the system will not say).
std::filesystem::path ExecutableFolder();

// Candidate folders of the game's data of one kind, best first: <exe>/<buildName>,
// <exe>/../share/<shareName>, $XDG_DATA_HOME/<shareName> (default ~/.local/share),
// then each folder of $XDG_DATA_DIRS (default /usr/local/share:/usr/share) +
// /<shareName>.
std::vector<std::filesystem::path> DataFolderCandidates(const std::filesystem::path& executableFolder,
                                                        const std::filesystem::path& buildName,
                                                        const std::filesystem::path& shareName);

// Candidate folders, best first, for the application named NAME: <exe>/assets,
// <exe>/../share/NAME/assets, $XDG_DATA_HOME/NAME/assets (default ~/.local/share),
// then each folder of $XDG_DATA_DIRS (default /usr/local/share:/usr/share) +
// /NAME/assets. Without a name, only <exe>/assets.
std::vector<std::filesystem::path> AssetsFolderCandidates(const std::filesystem::path& executableFolder,
                                                          std::string_view applicationName);

// The first candidate that exists; empty (and an error line) when none does.
std::filesystem::path FindAssetsFolder(std::string_view applicationName);

}  // namespace eng
