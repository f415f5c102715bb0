/*
 * Finds shapes by linear scan; a shape with an empty id is never returned.
 */
#include "cards/card_atlas.h"

namespace cards {

const CardShape* CardAtlas::FindById(const std::string& id) const {
  if (id.empty()) return nullptr;
  for (const CardShape& s : ShapeList)
    if (s.Id == id) return &s;
  return nullptr;
}

}  // namespace cards
