// libFuzzer target: the board layout reader takes any bytes without a crash or
// undefined behaviour, and what it accepts is a layout the board can deal.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "content/board/board_layout.h"
#include "engine/core/log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::log::SetLevel(eng::log::Level::Off);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto layout = content::board::ParseBoardLayout(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
  if (!layout) return 0;
  if (layout->cards.empty() || int(layout->cards.size()) > content::board::kMaxTableauCards) std::abort();
  for (const content::board::CardPlacement& c : layout->cards)
    if (!std::isfinite(c.x) || !std::isfinite(c.y) || c.depth < 0 || c.depth > content::board::kMaxDepth) std::abort();
  for (eng::Vec2 p : {layout->stock, layout->waste, layout->anchor})
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) std::abort();
  return 0;
}
