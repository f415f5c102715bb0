// libFuzzer target: the preference file reader takes any bytes without a crash or
// undefined behaviour. A file it accepts keeps its values through a save and a
// reload; a file it refuses is set aside whole and the store starts empty.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/pref_storage.h"
#include "engine/prefs/prefs.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::log::SetLevel(eng::log::Level::Off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  auto storage = std::make_shared<eng::MemoryPrefStorage>();
  storage->bytes = bytes;
  eng::PrefStore store(storage);
  if (!storage->setAside.empty()) {
    // Refused: the damaged bytes are kept aside exactly, out of the way.
    if (storage->setAside.back() != bytes || storage->bytes) std::abort();
    return 0;
  }
  // Accepted: a save of what was read, read again, gives the same bytes once more.
  store.SetInt("fuzz-marker", 1);
  if (!store.Save() || !storage->bytes) std::abort();
  const std::string first = *storage->bytes;
  eng::PrefStore again(storage);
  if (!storage->setAside.empty()) std::abort();
  again.SetInt("fuzz-marker", 2);
  again.SetInt("fuzz-marker", 1);
  if (!again.Save() || *storage->bytes != first) std::abort();
  return 0;
}
