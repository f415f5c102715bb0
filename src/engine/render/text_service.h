#pragma once
// Text is drawn from textures that the platform rasterises (the desktop uses cairo).
// The engine asks for a texture per (text, style) and keeps it while it is shown.
#include <cstddef>
#include <string>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace eng {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
// How the lines of a block line up with each other.
enum class TextAlignment { Left, Center, Right };
// Which point of the text block sits at the object's origin (or inside the UI rect).
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// 0 = left/upper, 1 = centre/middle, 2 = right/lower.
inline int AnchorColumn(TextAnchor a) { return int(a) % 3; }
inline int AnchorRow(TextAnchor a) { return int(a) / 3; }

struct TextStyle {
  std::string font;        // face name; empty: the platform's default sans face
  int pixelSize = 16;      // font size of the raster, in texture pixels
  FontStyle fontStyle = FontStyle::Normal;
  TextAlignment alignment = TextAlignment::Left;
  float lineSpacing = 1;   // multiple of the font's line height
  int wrapWidth = 0;       // break lines at words to fit this many pixels; 0: only at '\n'

  bool operator==(const TextStyle&) const = default;
};

size_t HashTextStyle(const TextStyle& s);

class TextService {
 public:
  virtual ~TextService() = default;
  // White text (colour comes from the vertices) on a transparent background, sized
  // to the text block. Null for text it cannot draw.
  virtual TexturePtr Rasterize(const std::string& text, const TextStyle& style) = 0;
  // Width and height in pixels of the block Rasterize would make.
  virtual Vec2 Measure(const std::string& text, const TextStyle& style) = 0;
};

}  // namespace eng
