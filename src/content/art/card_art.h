#pragma once
// The game's card art: one atlas texture drawn at start-up, its named shapes, the
// card material, and helpers that put an atlas and a card stock into a scene.
#include <string>
#include <vector>

#include "cards/card_atlas.h"
#include "cards/card_stock.h"
#include "engine/core/engine.h"

namespace content::art {

// Resource names: the texture and the shape list (std::vector<cards::CardShape>)
// are both registered as "CardAtlas", the material as "CardMaterial".
inline constexpr const char* kCardAtlasName = "CardAtlas";
inline constexpr const char* kCardMaterialName = "CardMaterial";
// The card's rim and shadow (content/art/card_edge_art.h), registered as a
// texture under this name with the rest of the card art.
inline constexpr const char* kCardEdgeName = "CardEdge";
// The game's card blank: poker proportions; the border carries the corner
// indices clear of the edge and is also the corners' radius.
inline constexpr float kCardSizeX = 2.5f, kCardSizeY = 3.5f;
inline constexpr float kCardBorder = 0.28f;
// Shape ids of the paper and the two back designs.
inline constexpr const char* kPaperShape = "Paper";
inline constexpr const char* kBackShape = "Back";
inline constexpr const char* kBack2Shape = "Back2";

// Texture pixels per world unit for a display of that height: the art is drawn a
// little finer than a card appears on such a display.
int CardArtPixelsPerUnit(int displayHeightPx);

// Draws the atlas for a display of that height and registers the texture, the
// shapes and the material (replacing earlier ones).
void RegisterCardArt(eng::Engine& engine, int displayHeightPx);
// Starts drawing the art for a display of that height on a worker thread, so the
// first frame does not wait for it; EnsureCardArt registers it when it is needed.
void StartCardArt(eng::Engine& engine, int displayHeightPx);
// Registers the art for the engine's display unless it is there already (waiting
// for the art that StartCardArt is drawing).
void EnsureCardArt(eng::Engine& engine);

// All shape ids of the game's deck, in atlas order.
std::vector<std::string> CardArtShapeIds();

// Gives `obj` a CardAtlas holding the registered shapes (EnsureCardArt first).
cards::CardAtlas* AddCardAtlas(eng::Engine& engine, eng::GameObject* obj);
// Gives `obj` a CardStock with the game's card blank, the registered material
// and the given back shape.
cards::CardStock* AddCardStock(eng::Engine& engine, eng::GameObject* obj, const std::string& backShape = kBackShape);

}  // namespace content::art
