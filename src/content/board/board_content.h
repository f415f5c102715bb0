#pragma once
// The board screens, the card template and the card sets.
#include <string>

#include "content/board/board_layout.h"

namespace eng {
class Engine;
class GameObject;
}  // namespace eng

namespace content::board {

// Registers the board screens "B1" to "B40", the card template "Card" and the
// card sets.
void RegisterBoardContent(eng::Engine& engine);

// Board screens "B1" .. "B40", one per world.
constexpr int kWorldBoards = 40;
inline constexpr const char* kCardTemplate = "Card";
inline constexpr const char* kCardSetSVG = "CardSetSVG";
// Scene objects holding what procedural card faces are built from.
inline constexpr const char* kCardAtlasObject = "CardAtlas";
inline constexpr const char* kCardStockObject = "CardStock";
// Renderer layer of the top bar and anything else the GUI camera draws.
constexpr int kGuiLayer = 5;

struct BoardScreenOptions {
  // Card faces built as meshes from the card art; false: the card set's pictures
  // on two planes.
  bool proceduralFaces = true;
};

// Builds a board screen from a layout: the game screen (which brings the
// interface, "GameplayGUI"), camera, table, tableau, piles and loader. Used by the registered screens and by tests with their own layouts.
void BuildBoardScreen(eng::Engine& engine, const BoardLayout& layout, BoardScreenOptions options = {});

}  // namespace content::board
