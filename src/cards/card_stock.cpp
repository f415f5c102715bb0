/*
 * Corrects a stock's values in place before card meshes are built from them.
 */
#include "cards/card_stock.h"

#include <algorithm>

#include "engine/core/log.h"

namespace cards {

void CardStock::Validate() {
  if (Smooth < 0) Smooth = 0;
  if (Size.x < MinSize) Size.x = MinSize;
  if (Size.y < MinSize) Size.y = MinSize;
  // Uses the sizes already raised above: a 2 by 3 card allows corners up to 0.5.
  const float maxCorner = 0.25f * std::min(Size.x, Size.y);
  if (CornerSize > maxCorner) CornerSize = maxCorner;
  // A corner too small to see is not worth rounding.
  if (CornerSize < 0.01f * std::max(Size.x, Size.y)) Smooth = 0;
  if (Paper.empty()) eng::log::Error("Paper must be set to a valid shape from your atlas.");
  if (TwoSided && Back.empty()) eng::log::Error("Back must be set to a valid shape from your atlas.");
}

}  // namespace cards
