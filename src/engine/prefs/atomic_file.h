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

// An output file someone named (a screenshot, a state dump): a new or regular file
// is replaced atomically as above (readable by all, its folder not made), so a
// failure leaves no partial file; anything else that exists there (/dev/null,
// /dev/full, a FIFO with a reader) is written straight into, whole or with an
// error. False, with `error` saying why, when the bytes did not all go out.
bool WriteOutputFile(const std::filesystem::path& file, std::string_view data, std::string& error);

}  // namespace eng
