/*
 * Start lays the tiles out once, from the start line to the right, and fills bgrQueue; FixedUpdate
 * then measures the strip's ends and moves tiles that have fallen behind. The queue is never
 * reordered: a moved tile keeps its index, so the index says nothing about its place on screen
 * after that. Without an area or a tile "1" the queue stays empty and FixedUpdate does nothing.
 */
#include "layout/parallax_zel.h"

#include <algorithm>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/box_collider.h"
#include "engine/render/renderers.h"
#include "engine/render/sprite.h"
#include "layout/background_area.h"

namespace layout {

namespace {

eng::Renderer* TileRenderer(eng::GameObject* tile) { return tile ? tile->GetComponentInChildren<eng::Renderer>(true) : nullptr; }

// Looks the renderer up on each call, which suits building, where a clone is placed before it
// joins the queue; QueuedTileBounds is the cached counterpart.
eng::Bounds TileBounds(eng::GameObject* tile) {
  eng::Renderer* r = TileRenderer(tile);
  if (r) return r->bounds();
  eng::Bounds b;
  b.center = tile->transform().position();
  return b;
}

// Moves the tile along x so that the middle of what it draws lands on `x`.
void PlaceCentre(eng::GameObject* tile, float x) {
  eng::Transform& t = tile->transform();
  eng::Vec3 p = t.position();
  // The picture's centre may lie off the tile's origin. With the origin at 4, the picture's centre
  // at 5 and x = 12, the origin goes to 11.
  p.x += x - TileBounds(tile).center.x;
  t.SetPosition(p);
}

// A copy of a tile's picture: the object, its children and their renderers, which
// share the original's meshes, materials and sprites. Tiles are plain pictures, so
// nothing else needs copying.
eng::GameObject* CloneTile(eng::Engine& e, const eng::GameObject& src, eng::GameObject* parent) {
  eng::GameObject* o = e.CreateObject(src.name(), parent);
  o->SetTag(src.tag());
  eng::Transform& t = o->transform();
  t.SetLocalPosition(src.transform().localPosition());
  t.SetLocalRotation(src.transform().localRotation());
  t.SetLocalScale(src.transform().localScale());
  auto copyRenderer = [](const eng::Renderer& from, eng::Renderer& to) {
    to.layer = from.layer;
    to.sortingOrder = from.sortingOrder;
    to.materials = from.materials;
  };
  if (auto* f = src.GetComponent<eng::MeshFilter>()) o->AddComponent<eng::MeshFilter>()->mesh = f->mesh;
  if (auto* r = src.GetComponent<eng::MeshRenderer>()) copyRenderer(*r, *o->AddComponent<eng::MeshRenderer>());
  if (auto* s = src.GetComponent<eng::SpriteRenderer>()) {
    auto* c = o->AddComponent<eng::SpriteRenderer>();
    copyRenderer(*s, *c);
    c->sprite = s->sprite;
    c->color = s->color;
    c->flipX = s->flipX;
    c->flipY = s->flipY;
    c->drawMode = s->drawMode;
    c->size = s->size;
  }
  // The copies are parented to the new object, so the child list being walked does not change.
  for (const auto& child : src.children()) CloneTile(e, *child, o)->SetActive(child->activeSelf());
  return o;
}

}  // namespace

float ParallaxZel::StartLine() const {
  if (!gameBounds || !gameBoundsCollider) return 0;
  const BackgroundArea a = BackgroundArea::Measure(*gameBounds, *gameBoundsCollider);
  // An area 20 wide centred on 0 with a multiplier of 3 starts at -10 - 60 = -70.
  return a.centerX - a.width / 2 - a.width * float(offsetMultiplier);
}

void ParallaxZel::Start() {
  if (!BackgroundArea::Find(engine(), "ParallaxZel::Start", gameBounds, gameBoundsCollider)) return;
  myCollider = gameObject()->GetComponent<eng::BoxCollider2D>();
  eng::GameObject* first = gameObject()->FindChild("1");
  if (!first) {
    eng::log::Warn("ParallaxZel::Start: \"{}\" has no tile named \"1\"", name());
    return;
  }
  const float width = BackgroundArea::Measure(*gameBounds, *gameBoundsCollider).width;
  const float start = StartLine();
  bgrQueue.clear();
  bgrQueue.emplace_back(first);
  eng::Vec3 p = first->transform().position();
  p.x = start;
  first->transform().SetPosition(p);
  RecomputeEnds();

  eng::GameObject* previous = first;
  // Builds until the strip spans six area widths or holds 30 tiles, then adds one more if the
  // count is odd. An even count keeps the mirroring alternating when the leftmost tile joins the
  // right end: in A B A B the first A lands beside a B, in A B A it would land beside an A. With
  // an area of 20 and tiles of 25, five tiles reach 125 and a sixth evens the count.
  for (int i = 1; (i < kMaxBuildSteps && maxX - minX < 6 * width) || bgrQueue.size() % 2 != 0; ++i) {
    eng::GameObject* clone = CloneTile(engine(), *first, first->parent());
    eng::Vec3 s = previous->transform().localScale();
    // Flipping the previous tile's scale, not the first one's, makes the copies alternate. It must
    // be set before PlaceCentre, as mirroring can shift the picture about its origin.
    s.x = -s.x;
    clone->transform().SetLocalRotation(eng::Quat::Identity());
    clone->transform().SetLocalScale(s);
    const eng::Bounds prev = TileBounds(previous);
    // Counts on the clone being as wide as its neighbour: after a tile from 0 to 10 the centre
    // goes to 15.
    PlaceCentre(clone, prev.max().x + prev.size().x / 2);
    bgrQueue.emplace_back(clone);
    RecomputeEnds();
    previous = clone;
  }
}

// The tile at i must be alive; both callers skip the dead ones first.
eng::Bounds ParallaxZel::QueuedTileBounds(size_t i) {
  eng::GameObject* tile = bgrQueue[i].get();
  // Entries go by index, so a change in the queue's length drops them all.
  if (pictures_.size() != bgrQueue.size()) pictures_.assign(bgrQueue.size(), {});
  TilePicture& p = pictures_[i];
  eng::Renderer* r = p.renderer.get();
  if (!r || !(p.tile == bgrQueue[i].handle())) {
    r = TileRenderer(tile);
    p = {bgrQueue[i].handle(), r};
  }
  if (r) return r->bounds();
  eng::Bounds b;
  b.center = tile->transform().position();
  return b;
}

void ParallaxZel::RecomputeEnds() {
  // The ends start out inverted, so the first live tile within these limits sets both.
  minX = 9999;
  maxX = -99999;
  for (size_t i = 0; i < bgrQueue.size(); ++i) {
    if (!bgrQueue[i].get()) continue;
    const eng::Bounds b = QueuedTileBounds(i);
    minX = std::min(minX, b.min().x);
    maxX = std::max(maxX, b.max().x);
  }
}

void ParallaxZel::Recycle() {
  const float start = StartLine();
  for (size_t i = 0; i < bgrQueue.size(); ++i) {
    eng::GameObject* tile = bgrQueue[i].get();
    if (!tile) continue;
    const eng::Bounds b = QueuedTileBounds(i);
    if (b.max().x >= start) continue;
    // Relies on maxX being fresh from RecomputeEnds, because the layer may have moved since the
    // last step. With maxX at 50, two tiles 10 wide that leave together get centres 55 and 65.
    PlaceCentre(tile, maxX + b.size().x / 2);
    // Two tiles that leave on one step must not land on the same spot.
    maxX += b.size().x;
  }
}

void ParallaxZel::FixedUpdate() {
  if (bgrQueue.empty() || !gameBounds || !gameBoundsCollider) return;
  RecomputeEnds();
  Recycle();
}

}  // namespace layout
