#pragma once
// The card sets a player can choose: their template names (what the card-set
// selection offers and the board loads), their titles, and how their cards are
// drawn.
#include <string>
#include <vector>

#include "engine/render/texture.h"

namespace eng {
class Engine;
}

namespace content::board {

struct CardSetInfo {
  std::string name;   // the card set template's name
  std::string title;  // what the player reads
  // Cards drawn from the set's pictures (the board's useImage) rather than built
  // as meshes from the card art atlas.
  bool pictureFaces = false;
};

// Every card set, in the order the selection offers them; the first is the
// default "CardSetSVG".
const std::vector<CardSetInfo>& CardSets();
std::vector<std::string> CardSetNames();
// The card set a board screen built now will load: the player's choice, or the
// default when the board was entered without choosing or the choice names no set.
const CardSetInfo& SelectedCardSet();
// The back of the set's cards (the loader shows it while a deal is made).
eng::TexturePtr CardSetBack(eng::Engine& engine, const CardSetInfo& set);

// The back, the paper and the face of one card value (0 to 52) of a set, to show
// it off: drawn on their own for a set no board has used, so the whole deck is not.
struct CardSetSample {
  eng::TexturePtr back, frame, face;
};
CardSetSample SampleOf(eng::Engine& engine, const CardSetInfo& set, int value);

// Registers one template per card set.
void RegisterCardSets(eng::Engine& engine);

}  // namespace content::board
