#pragma once
// Reading a file the program keeps small (preferences, layouts, scripts) without
// letting an odd file hang or swamp it: only a regular file is read, its opening
// never blocks (a FIFO, a device), and nothing past a size cap is taken in.
#include <cstddef>
#include <filesystem>
#include <string>

namespace eng {

struct SmallFile {
  enum class Status {
    Read,        // `bytes` holds the whole file
    Missing,     // no such file (or a folder on the way is missing)
    NotRegular,  // a FIFO, a device, a folder, a socket: not read
    TooLarge,    // larger than the cap: not read
    Failed,      // permissions, an I/O error
  };
  Status status = Status::Missing;
  std::string bytes;
  std::string error;  // why, for every status but Read and Missing
};

// A megabyte: far more than any file the game writes or ships.
constexpr size_t kSmallFileCap = 1 << 20;

SmallFile ReadSmallFile(const std::filesystem::path& file, size_t maxBytes = kSmallFileCap);

}  // namespace eng
