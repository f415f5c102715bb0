#pragma once
// The list of shapes every card definition looks its ids up in.
#include <string>
#include <vector>

#include "cards/card_shape.h"
#include "engine/core/component.h"

namespace cards {

class CardAtlas : public eng::Component {
 public:
  std::vector<CardShape> ShapeList;

  // The first shape with exactly this id (case-sensitive); null for an empty id or
  // when none matches. The pointer is valid until ShapeList changes.
  const CardShape* FindById(const std::string& id) const;
};

}  // namespace cards
