#pragma once
// Board layouts: where each tableau card lies and how deep (a larger depth lies
// nearer the viewer, over the cards of smaller depth it overlaps), plus the stock,
// the waste pile and the focus anchor. One text file per board under
// assets/boards/, one item a line:
//
//   # a comment (also after an item)
//   card <x> <y> <depth>
//   stock <x> <y>
//   waste <x> <y>
//   anchor <x> <y>
//
// Coordinates are world units with the table's centre at 0, 0; a card is
// kCardWidth wide and kCardHeight tall.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace eng {
class Engine;
}

namespace content::board {

constexpr float kCardWidth = 2.5f;
constexpr float kCardHeight = 3.5f;
// Deal and solver rules need one stock card for the first waste card.
constexpr int kMaxTableauCards = 51;
constexpr int kMaxDepth = 40;
// No table reaches this far from its centre; a coordinate past it (3e38, say)
// would only throw the camera that fits the board into infinities.
constexpr float kMaxCoordinate = 1000;
// A layout is a few kilobytes; a file past this is not one.
constexpr size_t kMaxLayoutBytes = 1 << 20;

struct CardPlacement {
  float x = 0;
  float y = 0;
  int depth = 0;
  int line = 0;  // where it came from, for messages
};

struct BoardLayout {
  std::string source;  // file name, or "built-in"
  std::vector<CardPlacement> cards;
  eng::Vec2 stock{-1.0f, -4.5f};
  eng::Vec2 waste{2.5f, -4.5f};
  eng::Vec2 anchor{0.0f, 0.0f};
};

// Parses a layout; nullopt (after an error line naming the file and the line) when
// the text is malformed.
std::optional<BoardLayout> ParseBoardLayout(std::string_view text, const std::string& fileName);
std::optional<BoardLayout> LoadBoardLayoutFile(const std::filesystem::path& file);
// The classic three peaks of 28 cards: rows of 3, 6, 9 and 10.
BoardLayout ClassicThreePeaksLayout();
// <assets folder>/boards/<boardName>.txt, or the classic layout (with a log line) when the
// file is missing or malformed.
BoardLayout LoadBoardLayoutOrDefault(eng::Engine& engine, const std::string& boardName);
// The file of a board layout in the engine's assets folder.
std::filesystem::path BoardLayoutPath(eng::Engine& engine, const std::string& boardName);

}  // namespace content::board
