#pragma once
// Text in the world, facing the camera, drawn from both sides. One texture pixel
// of the text rasterised at `fontSize` is characterSize / 10 world units, so a
// line is about fontSize * characterSize / 10 units high. The raster itself is
// made at the size the text has on screen, so it stays sharp at any zoom.
#include <string>

#include "engine/render/renderers.h"
#include "engine/render/text_cache.h"
#include "engine/render/text_service.h"

namespace eng {

constexpr int kDefaultFontSize = 16;  // what a font size of 0 means

class TextMesh : public Renderer {
 public:
  // Comes with its own material, so colouring it ("_Color") touches only this text.
  TextMesh();

  std::string text;
  float characterSize = 1;
  int fontSize = 0;  // 0: kDefaultFontSize
  Color color = Color::White();
  TextAnchor anchor = TextAnchor::UpperLeft;
  TextAlignment alignment = TextAlignment::Left;
  float lineSpacing = 1;
  FontStyle fontStyle = FontStyle::Normal;
  std::string font;  // empty: the default face
  // Lines break at words to stay within this width (local units); 0: only at '\n'.
  float wrapWidth = 0;

  Color tint() const override { return color; }
  // The texture shown now (null before the first draw, for empty text, or without
  // a text service).
  const TexturePtr& texture() const { return raster_.texture(); }

 protected:
  void PrepareDraw(const Camera& camera) override;
  bool GeometryChanged() const override;
  void BuildGeometry(RenderGeometry& g) override;

 private:
  int effectiveFontSize() const { return fontSize > 0 ? fontSize : kDefaultFontSize; }
  TextStyle StyleAt(int pixelSize) const;
  int WrapWidthAt(int pixelSize) const;
  void Resolve(int pixelSize);

  TextRaster raster_;
  // What the text's height on screen was last worked out from, and that height.
  struct ScreenHeightKey {
    Handle camera;
    uint64_t placed = 0, cameraPlaced = 0;  // transform versions (the camera's: seen in perspective)
    float pixelHeight = 0, orthographicSize = 0, fieldOfView = 0, characterSize = 0;
    int fontSize = 0;
    bool orthographic = false;
    bool operator==(const ScreenHeightKey&) const = default;
  };
  ScreenHeightKey heightKey_;
  float height_ = 0;
  // The raster size last chosen, and for what: asked for every text every frame.
  float chosenFor_ = -1;
  int chosenFrom_ = -1, chosen_ = 0;
  // What the triangles were built from.
  std::string builtText_;
  TexturePtr builtTexture_;
  TextAnchor builtAnchor_ = TextAnchor::UpperLeft;
  float builtScale_ = 0;  // world units per texture pixel
};

}  // namespace eng
