#pragma once
// Something drawn straight in window pixels rather than projected from the world:
// the UI canvases. A layer either lies over a camera's view at a distance (and is
// depth-sorted with that camera's renderers as one piece) or over everything.
#include <cstdint>

#include "engine/core/math.h"

namespace eng {

class Camera;
class Texture;
class TextCache;
struct RenderPass;

struct ScreenVertex {
  Vec2 position;  // window pixels, bottom-left origin
  Vec2 uv;        // v = 0 at the top row of the texture
  Color color = Color::White();
};

// Appends pixel-space triangles to the pass being built.
class ScreenBatch {
 public:
  ScreenBatch(RenderPass& pass, float windowHeight, TextCache& text)
      : pass_(pass), windowHeight_(windowHeight), text_(text) {}
  // Drawn from either side; zero-area triangles are dropped.
  void Triangle(const Texture* texture, const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c);
  // Corners in order around the quad.
  void Quad(const Texture* texture, const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c,
            const ScreenVertex& d) {
    Triangle(texture, a, b, c);
    Triangle(texture, a, c, d);
  }
  TextCache& text() { return text_; }

 private:
  RenderPass& pass_;
  float windowHeight_;
  TextCache& text_;
};

class ScreenLayer {
 public:
  virtual ~ScreenLayer() = default;
  // The camera whose view it lies over; null: drawn after every camera, over all.
  virtual Camera* layerCamera() const = 0;
  // Distance in front of that camera, for sorting among its renderers.
  virtual float layerDistance() const = 0;
  // Among layers at the same place, larger draws later.
  virtual int layerOrder() const = 0;
  // False while it should not draw (disabled, inactive, nested in another layer).
  virtual bool layerVisible() const = 0;
  virtual void DrawLayer(ScreenBatch& out) = 0;
  // The order layers first joined the render system in: layers at the same place
  // draw in this order.
  uint64_t layerSerial() const { return layerSerial_; }

 private:
  friend class RenderSystem;
  uint64_t layerSerial_ = 0;
};

}  // namespace eng
