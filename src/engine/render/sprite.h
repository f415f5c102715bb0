#pragma once
// A sprite: a rectangle of a texture with a pivot and a pixel density, drawn by a
// SpriteRenderer in the world or by a UIImage on a canvas.
#include <memory>

#include "engine/core/math.h"
#include "engine/render/renderers.h"
#include "engine/render/texture.h"

namespace eng {

struct Sprite {
  TexturePtr texture;
  Rect rect;                 // texture pixels, bottom-left origin (as mesh uv)
  Vec2 pivot{0.5f, 0.5f};    // 0..1 within rect; the point at the object's origin
  float pixelsPerUnit = 100;

  // A sprite of the whole texture when `rect` is empty.
  static std::shared_ptr<Sprite> Create(TexturePtr texture, Rect rect = {}, Vec2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100);
  // Size in world units.
  Vec2 size() const;
  // `rect` in normalised texture coordinates (bottom-left origin).
  Rect uvRect() const;
};

using SpritePtr = std::shared_ptr<Sprite>;

enum class SpriteDrawMode {
  Simple,  // one copy at the sprite's own size
  Tiled,   // `size` filled with copies, starting at the lower-left corner
};

// A sprite in the world, facing the camera (-z side), drawn from both sides.
class SpriteRenderer : public Renderer {
 public:
  SpritePtr sprite;
  Color color = Color::White();
  bool flipX = false;  // mirrored about the pivot
  bool flipY = false;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  Vec2 size{1, 1};  // world units, for the tiled mode

  // Shows the whole texture at `pixelsPerUnit`, pivot at the centre.
  void SetTexture(TexturePtr texture, float pixelsPerUnit = 100);
  Color tint() const override { return color; }

 protected:
  bool GeometryChanged() const override;
  void BuildGeometry(RenderGeometry& g) override;

 private:
  struct Key {
    SpritePtr sprite;
    TexturePtr texture;
    Rect rect;
    Vec2 pivot;
    float pixelsPerUnit = 0;
    bool flipX = false, flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    Vec2 size;
    bool operator==(const Key&) const = default;
  };
  Key CurrentKey() const;
  Key built_;
};

}  // namespace eng
