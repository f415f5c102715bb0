#pragma once
// What is printed on one card face: corner text, suit symbol, and a pip pattern or
// a picture.
#include <string>

#include "cards/card_atlas.h"
#include "cards/card_stock.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace cards {

// The corner index of a rank 1..13: "A", "2" to "10", "J", "Q", "K" (the shape ids
// of the rank texts in the atlas).
inline std::string RankText(int rank) {
  switch (rank) {
    case 1: return "A";
    case 11: return "J";
    case 12: return "Q";
    case 13: return "K";
    default: return std::to_string(rank);
  }
}

struct CardDef {
  eng::Ref<CardAtlas> Atlas;
  eng::Ref<CardStock> Stock;
  std::string Text;    // shape id of the corner index
  std::string Symbol;  // shape id of the suit symbol (corners and pips)
  int Pattern = 0;     // pip layout 1..10, 0 for none
  std::string Image;   // shape id of the centre picture, empty for none
  // false: Image is the upper half, drawn again turned by 180 degrees below it.
  bool FullImage = false;

  CardDef() = default;
  CardDef(CardAtlas* atlas, CardStock* stock, std::string text, std::string symbol, int pattern)
      : Atlas(atlas), Stock(stock), Text(std::move(text)), Symbol(std::move(symbol)), Pattern(pattern) {}
};

// Holds a definition on a scene object for authoring; nothing reads it at run time.
class CardDefinition : public eng::Component {
 public:
  CardDef Data;
};

}  // namespace cards
