#pragma once
// What is printed on one card face: corner text, suit symbol, and a pip pattern or
// a picture.
#include <string>

#include "cards/card_atlas.h"
#include "cards/card_stock.h"
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace cards {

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
