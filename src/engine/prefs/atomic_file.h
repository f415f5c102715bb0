#pragma once
// Replacing a file so that a crash or power loss leaves either the old contents or
// the new ones, never a mix or an empty file.
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

// Writes `data` to a temporary file beside `file`, flushes it to the disk, renames
// it over `file` and flushes the folder. Creates the folder when missing. On failure
// the previous file is untouched, no temporary file is left, `error` says why and
// the result is false.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view data, std::string& error);

}  // namespace eng
