/*
 * Checks the packing input in order, so a missing atlas hides an empty list.
 */
#include "cards/atlas_desc.h"

namespace cards {

std::optional<std::string> AtlasDesc::Validate() const {
  if (!Atlas) return std::string("Atlas property is not set.");
  if (List.empty()) return std::string("List of shapes is empty.");
  return std::nullopt;
}

}  // namespace cards
