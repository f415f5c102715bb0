#pragma once
// An endless horizontal strip for a background layer, built from one tile (the
// child named "1"): the tile is cloned into a row of alternately mirrored copies,
// so neighbouring edges always match, wide enough to cover the background area
// several times; every physics step the tiles that have drifted past the strip's
// start line on the left go to its right end. The strip never moves itself;
// whatever moves the layer does that.
#include <deque>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class BoxCollider2D;
class GameObject;
class Renderer;
}  // namespace eng

namespace layout {

class ParallaxZel : public eng::Component {
 public:
  // The most tiles the strip is built to before it only evens out the count.
  static constexpr int kMaxBuildSteps = 30;

  eng::Vec3 speed{0, 0, 0};  // not consulted
  // Left and right ends of the strip.
  float minX = 0, maxX = 0;
  float minY = 0, maxY = 0;
  eng::Bounds rendererBounds;  // not consulted
  eng::Ref<eng::GameObject> gameBounds;
  // How many area widths left of the area the strip starts.
  int offsetMultiplier = 3;
  eng::Ref<eng::BoxCollider2D> gameBoundsCollider;
  eng::Ref<eng::BoxCollider2D> myCollider;
  // The strip's tiles, leftmost first as built.
  std::deque<eng::Ref<eng::GameObject>> bgrQueue;

  void Start() override;
  void FixedUpdate() override;

 private:
  // The strip's start line: `offsetMultiplier` area widths left of the area.
  float StartLine() const;
  void RecomputeEnds();
  void Recycle();
  // What the i-th tile draws: the box of its picture (its place when it has none).
  eng::Bounds QueuedTileBounds(size_t i);

  // Each tile's renderer as last found, by place in the queue: a tile keeps its
  // picture, and the strip asks for every tile's box on every step.
  struct TilePicture {
    eng::Handle tile;
    eng::Ref<eng::Renderer> renderer;
  };
  std::vector<TilePicture> pictures_;
};

}  // namespace layout
