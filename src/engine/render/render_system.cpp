/*
 * Turns enabled cameras, renderers and UI layers into passes of window-space triangles. Build
 * sorts the cameras and gives each a pass: its renderers and layers are collected as items, sorted
 * back to front, projected where their stored triangles are stale, then copied in. Layers without
 * a camera share one last pass. Memos, matched to passes by index, let a camera pass be kept or
 * patched in place, so a memo and the pass at its index must describe the same contents.
 */
#include "engine/render/render_system.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/renderers.h"
#include "engine/view/camera.h"
#include "engine/view/display.h"

namespace eng {
namespace {

// Clamping comes first because converting an out-of-range float to uint8_t is undefined. Adding
// 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.5, cut to 255.
uint8_t ToByte(float c) { return uint8_t(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Made for every vertex that is projected: kept in the loops that make them.
[[gnu::always_inline]] inline RenderVertex MakeVertex(float x, float y, Color c, Vec2 uv) {
  return RenderVertex{x, y, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a), uv.x, uv.y};
}

// Distance along the camera's forward axis.
float ViewDepth(const Mat4& w2c, Vec3 p) {
  return w2c.m[0][2] * p.x + w2c.m[1][2] * p.y + w2c.m[2][2] * p.z + w2c.m[3][2];
}

// Renderers and layers draw their serials from one counter, so two different items never tie and
// the drawing order cannot flicker between frames. Depths must not be NaN; BuildCameraPass filters
// them out.
bool Before(float depthA, int orderA, uint64_t serialA, float depthB, int orderB, uint64_t serialB) {
  if (depthA != depthB) return depthA > depthB;  // farther first
  if (orderA != orderB) return orderA < orderB;
  return serialA < serialB;
}

// Whether everything inside the box lies between the near and far planes and
// lands more than a pixel past one side of the pass: then none of the triangles in
// it would be drawn, and they need not be projected one by one.
bool OutsideView(const Bounds& box, const Mat4& vp, Rect px) {
  const auto& m = vp.m;
  const Vec3 lo = box.min(), hi = box.max();
  const float x1 = px.xMax(), y1 = px.yMax();
  bool left = true, right = true, below = true, above = true;
  for (int i = 0; i < 8; ++i) {
    // The low three bits of i choose the low or high side on each axis: i = 5 (binary 101) is high
    // x, low y, high z.
    const Vec3 p{i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z};
    const float cx = m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0];
    const float cy = m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1];
    const float cz = m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2];
    const float cw = m[0][3] * p.x + m[1][3] * p.y + m[2][3] * p.z + m[3][3];
    // A single corner outside the depth range gives the cautious answer, and Project then tests
    // the triangles one by one.
    if (!(cw > 1e-6f && cz >= 0 && cz <= cw)) return false;
    // Seen from in front, the box's inside projects within its corners.
    const float x = px.x + (cx / cw + 1) * px.width * 0.5f, y = px.y + (cy / cw + 1) * px.height * 0.5f;
    // A flag survives only while every corner so far is past that same side, so a box reaching
    // from left of the pass to right of it is not taken for outside.
    left = left && x < px.x - 1;
    right = right && x > x1 + 1;
    below = below && y < px.y - 1;
    above = above && y > y1 + 1;
    if (!(left || right || below || above)) return false;
  }
  return true;
}

}  // namespace

// Only the last command can grow, since a command covers one unbroken stretch of vertices and the
// drawing order must hold. Triangles with textures A, A, B, A make three commands of 6, 3 and 3
// vertices.
void RenderPass::Push(const Texture* texture, const RenderVertex& a, const RenderVertex& b, const RenderVertex& c) {
  if (commands.empty() || commands.back().texture != texture)
    commands.push_back(DrawCommand{texture, uint32_t(vertices.size()), 0});
  vertices.push_back(a);
  vertices.push_back(b);
  vertices.push_back(c);
  commands.back().vertexCount += 3;
}

size_t RenderList::triangleCount() const {
  size_t n = 0;
  for (const RenderPass& p : *this) n += p.triangleCount();
  return n;
}

// Reuses the storage of an earlier pass but empties only vertices and commands; the caller must
// set the other fields. Growing passes_ can move its elements, so a reference from an earlier call
// must not be used after this one.
RenderPass& RenderList::Next() {
  if (count_ == passes_.size()) passes_.emplace_back();
  RenderPass& p = passes_[count_++];
  p.vertices.clear();
  p.commands.clear();
  return p;
}

void ScreenBatch::Triangle(const Texture* texture, const ScreenVertex& a, const ScreenVertex& b,
                           const ScreenVertex& c) {
  float cross = (b.position.x - a.position.x) * (c.position.y - a.position.y) -
                (b.position.y - a.position.y) * (c.position.x - a.position.x);
  // The cross product is twice the signed area; either winding is accepted here. The negated test
  // drops NaN coordinates along with triangles of no area.
  if (!(std::fabs(cross) > 1e-9f)) return;
  if (a.color.a <= 0 && b.color.a <= 0 && c.color.a <= 0) return;
  auto v = [&](const ScreenVertex& s) { return MakeVertex(s.position.x, windowHeight_ - s.position.y, s.color, s.uv); };
  pass_.Push(texture, v(a), v(b), v(c));
}

// A slot_ of SIZE_MAX means not in the list, so adding twice does nothing. The serial survives
// Remove, so a renderer that leaves and rejoins keeps its place among equals.
void RenderSystem::Add(Renderer* r) {
  if (!r || r->slot_ != SIZE_MAX) return;
  if (r->serial_ == 0) r->serial_ = nextSerial_++;
  r->slot_ = renderers_.size();
  renderers_.push_back(r);
}

void RenderSystem::Remove(Renderer* r) {
  if (!r || r->slot_ >= renderers_.size() || renderers_[r->slot_] != r) return;
  // Order in the list does not matter (drawing order comes from the sort).
  Renderer* last = renderers_.back();
  // The last renderer fills the gap, so nothing else shifts. The slot of r is reset at the very
  // end because r and last are the same object when r is last in the list.
  renderers_[r->slot_] = last;
  last->slot_ = r->slot_;
  renderers_.pop_back();
  r->slot_ = SIZE_MAX;
}

void RenderSystem::Add(ScreenLayer* l) {
  if (!l || std::find(layers_.begin(), layers_.end(), l) != layers_.end()) return;
  if (l->layerSerial_ == 0) l->layerSerial_ = nextSerial_++;
  layers_.push_back(l);
}

void RenderSystem::Remove(ScreenLayer* l) { std::erase(layers_, l); }

const RenderList& RenderSystem::Build() {
  ++builds_;
  text_.Sweep();
  // Only the count is reset; the passes keep their contents so that Keep can hand one out again.
  list_.count_ = 0;
  const Display& d = display_;
  const float windowHeight = float(d.height());
  bool changed = false;

  cameras_.assign(cameraSystem_.all().begin(), cameraSystem_.all().end());
  // Lowest depth first, equal depths in the order they were enabled. An insertion
  // sort: a handful of cameras, and stable_sort would allocate every frame.
  for (size_t i = 1; i < cameras_.size(); ++i)
    for (size_t j = i; j > 0 && cameras_[j]->depth < cameras_[j - 1]->depth; --j) std::swap(cameras_[j], cameras_[j - 1]);
  for (Camera* cam : cameras_)
    if (cam->isActiveAndEnabled()) changed |= BuildCameraPass(*cam, windowHeight);

  overlays_.clear();
  for (ScreenLayer* l : layers_)
    if (!l->layerCamera() && l->layerVisible()) overlays_.push_back(l);
  if (!overlays_.empty()) {
    std::sort(overlays_.begin(), overlays_.end(), [](ScreenLayer* a, ScreenLayer* b) {
      return Before(0, a->layerOrder(), a->layerSerial_, 0, b->layerOrder(), b->layerSerial_);
    });
    if (memos_.size() <= list_.count_) memos_.resize(list_.count_ + 1);
    // A camera pass may take this index in the next build; the flag stops it from keeping the
    // overlay's triangles as its own.
    memos_[list_.count_].keepable = false;
    RenderPass& pass = list_.Next();
    pass.camera = nullptr;
    pass.pixelRect = Rect(0, 0, float(d.width()), windowHeight);
    pass.clear = CameraClear::Nothing;
    pass.background = Color::Clear();
    ScreenBatch batch(pass, windowHeight, text_);
    for (ScreenLayer* l : overlays_) l->DrawLayer(batch);
    changed = true;  // what a layer draws is known only once it has drawn
  }
  // The count test catches a pass that vanished from the end: going from two cameras to one, the
  // first pass may report no change although the list is shorter.
  if (changed || list_.count_ != lastCount_) {
    static std::atomic<uint64_t> nextChange{1};
    list_.changes_ = nextChange++;
  }
  lastCount_ = list_.count_;
  return list_;
}

bool RenderSystem::BuildCameraPass(const Camera& cam, float windowHeight) {
  const size_t index = list_.count_;
  if (memos_.size() <= index) memos_.resize(index + 1);
  PassMemo& memo = memos_[index];
  const Rect px = cam.pixelRect();
  // Both comparisons need last build's values, so they are made before the memo is overwritten
  // below.
  const bool sameView = index < lastCount_ && memo.keepable && memo.camera == &cam && memo.pixelRect == px &&
                        memo.clear == cam.clearFlags && memo.background == cam.backgroundColor;
  const bool sameCamera = memo.camera == &cam && memo.pixelRect == px;
  memo.camera = &cam;
  memo.pixelRect = px;
  memo.clear = cam.clearFlags;
  memo.background = cam.backgroundColor;
  // Stays false until the pass is complete, so the early return for an empty rectangle leaves
  // nothing that could be kept.
  memo.keepable = false;
  if (px.width <= 0 || px.height <= 0) {
    RenderPass& pass = list_.Next();
    pass.camera = &cam;
    pass.pixelRect = px;
    pass.clear = cam.clearFlags;
    pass.background = cam.backgroundColor;
    return true;
  }

  const Mat4 w2c = cam.worldToCameraMatrix();
  const Mat4 viewProj = cam.projectionMatrix() * w2c;
  // View numbers start at 1, so 0 marks a memo that has none yet and never matches a real view.
  // The counter is shared by all render systems, so a number never stands for two views.
  if (memo.view == 0 || !sameCamera || memo.windowHeight != windowHeight || !(memo.viewProj.m == viewProj.m)) {
    static std::atomic<uint64_t> nextView{1};
    memo.view = nextView++;
    memo.viewProj = viewProj;
    memo.windowHeight = windowHeight;
  }
  const unsigned mask = unsigned(cam.cullingMask);

  items_.clear();
  bool layers = false;
  for (Renderer* r : renderers_) {
    if (!r->isActiveAndEnabled() || r->gameObject()->isDestroyed()) continue;
    // The range is tested first because shifting by a negative amount or by 32 or more is
    // undefined. A mask of 5 lets layers 0 and 2 through.
    if (r->layer < 0 || r->layer > 31 || !(mask & (1u << unsigned(r->layer)))) continue;
    // PrepareDraw runs at most once per Build, with the first camera that includes the renderer;
    // later cameras draw the same geometry.
    if (r->preparedBuild_ != builds_) {
      r->preparedBuild_ = builds_;
      r->PrepareDraw(cam);
    }
    const RenderGeometry& g = r->geometry();
    if (g.vertices.empty()) continue;
    float depth = ViewDepth(w2c, g.bounds.center);
    if (!std::isfinite(depth)) continue;
    items_.push_back(Item{depth, r->sortingOrder, r->serial_, uint32_t(items_.size()), r, nullptr});
  }
  for (ScreenLayer* l : layers_) {
    if (l->layerCamera() != &cam || !l->layerVisible()) continue;
    float depth = l->layerDistance();
    if (!std::isfinite(depth)) depth = 0;
    items_.push_back(Item{depth, l->layerOrder(), l->layerSerial_, uint32_t(items_.size()), nullptr, l});
    layers = true;
  }
  // sorted_ points into items_, so items_ must not grow from here until the pass is finished.
  SortItems(memo);

  serials_.clear();
  for (const Item* it : sorted_) serials_.push_back(it->serial);
  const bool sameOrder = sameView && !layers && serials_ == memo.serials;
  memo.serials.swap(serials_);

  // Every renderer's triangles up to date for this view, noting whose changed.
  refreshed_.clear();
  for (size_t i = 0; i < sorted_.size(); ++i)
    if (sorted_[i]->renderer && Refresh(*sorted_[i]->renderer, memo.view, viewProj, px, windowHeight))
      refreshed_.push_back(uint32_t(i));

  // The same renderers in the same order: the pass stays, with the vertices of
  // those that changed written over theirs, when they still take the same room
  // with the same textures.
  if (sameOrder) {
    // Renderers that did not change need no check. One that went from 12 to 9 vertices does not
    // fit, since every later vertex would have to move, so the pass is rebuilt.
    bool fits = true;
    for (uint32_t i : refreshed_) {
      const std::vector<EmittedTriangles::Run>& now = sorted_[i]->renderer->emitted_->runs;
      const EmittedTriangles::Run* was = memo.runs.data() + memo.runStart[i];
      fits = now.size() == memo.runStart[i + 1] - memo.runStart[i] &&
             std::equal(now.begin(), now.end(), was, [](const EmittedTriangles::Run& a, const EmittedTriangles::Run& b) {
               return a.texture == b.texture && a.vertexCount == b.vertexCount;
             });
      if (!fits) break;
    }
    if (fits) {
      RenderPass& pass = list_.Keep();
      for (uint32_t i : refreshed_) {
        const std::vector<RenderVertex>& v = sorted_[i]->renderer->emitted_->vertices;
        std::copy(v.begin(), v.end(), pass.vertices.begin() + memo.first[i]);
      }
      memo.keepable = true;
      return !refreshed_.empty();
    }
  }

  RenderPass& pass = list_.Next();
  pass.camera = &cam;
  pass.pixelRect = px;
  pass.clear = cam.clearFlags;
  pass.background = cam.backgroundColor;
  memo.first.clear();
  memo.runStart.clear();
  memo.runs.clear();
  for (const Item* it : sorted_) {
    // Recorded for layers too, so that first and runStart stay indexed like sorted_.
    memo.first.push_back(uint32_t(pass.vertices.size()));
    memo.runStart.push_back(uint32_t(memo.runs.size()));
    if (!it->renderer) {
      ScreenBatch batch(pass, windowHeight, text_);
      it->layer->DrawLayer(batch);
      continue;
    }
    const EmittedTriangles& e = *it->renderer->emitted_;
    uint32_t first = 0;
    for (const EmittedTriangles::Run& run : e.runs) {
      // Neighbouring renderers with the same texture share a command, which is why memo.runs is
      // kept apart from the commands.
      if (pass.commands.empty() || pass.commands.back().texture != run.texture)
        pass.commands.push_back(DrawCommand{run.texture, uint32_t(pass.vertices.size()), 0});
      pass.vertices.insert(pass.vertices.end(), e.vertices.begin() + first, e.vertices.begin() + first + run.vertexCount);
      pass.commands.back().vertexCount += run.vertexCount;
      first += run.vertexCount;
    }
    memo.runs.insert(memo.runs.end(), e.runs.begin(), e.runs.end());
  }
  // A closing entry, so that runStart[i + 1] also exists for the last item.
  memo.runStart.push_back(uint32_t(memo.runs.size()));
  memo.keepable = !layers;
  return true;
}

void RenderSystem::SortItems(PassMemo& memo) {
  auto before = [](const Item* a, const Item* b) {
    return Before(a->depth, a->order, a->serial, b->depth, b->order, b->serial);
  };
  // The same things collected in the same order as last time: last time's drawing
  // order, when it is still in order (the order is total, so it is then the one a
  // sort gives).
  collected_.clear();
  for (const Item& it : items_) collected_.push_back(it.serial);
  bool same = collected_ == memo.collected && memo.order.size() == items_.size();
  memo.collected.swap(collected_);
  sorted_.clear();
  if (same) {
    for (uint32_t i : memo.order) sorted_.push_back(&items_[i]);
    // Checking neighbours costs one comparison per item instead of a sort. If a moved object
    // breaks the order, the list is refilled and sorted below.
    for (size_t i = 1; same && i < sorted_.size(); ++i) same = before(sorted_[i - 1], sorted_[i]);
    if (same) return;
    sorted_.clear();
  }
  for (const Item& it : items_) sorted_.push_back(&it);
  std::sort(sorted_.begin(), sorted_.end(), before);
  memo.order.clear();
  for (const Item* it : sorted_) memo.order.push_back(it->index);
}

namespace {

const std::string kBlend = "_Blend";

// A missing material leaves the tint alone, but makes a blend layer invisible. With alpha 0.8 and
// a blend of 0.25 the result is 0.2. Invisible colours all collapse to Clear, so a change of red,
// green or blue behind zero alpha does not count as a change in SameColours.
Color BatchColour(const Renderer& r, const GeometryBatch& b, Color tint) {
  Color c = tint;
  const Material* mat =
      b.material >= 0 && size_t(b.material) < r.materials.size() ? r.materials[size_t(b.material)].get() : nullptr;
  if (mat) c = c * mat->color;
  if (b.blendLayer) {
    float blend = mat ? mat->GetFloat(kBlend, 0) : 0;
    c.a = blend > 0 ? c.a * std::min(blend, 1.0f) : 0;
  }
  if (!(c.a > 0)) c = Color::Clear();
  return c;
}

}  // namespace

void RenderSystem::BatchColours(const Renderer& r, std::vector<Color>& out) {
  const Color tint = r.tint();
  out.clear();
  for (const GeometryBatch& b : r.geometry_.batches) out.push_back(BatchColour(r, b, tint));
}

bool RenderSystem::SameColours(const Renderer& r, const std::vector<Color>& colours) {
  const std::vector<GeometryBatch>& batches = r.geometry_.batches;
  if (batches.size() != colours.size()) return false;
  const Color tint = r.tint();
  for (size_t i = 0; i < batches.size(); ++i)
    if (!(BatchColour(r, batches[i], tint) == colours[i])) return false;
  return true;
}

bool RenderSystem::Refresh(const Renderer& r, uint64_t view, const Mat4& vp, Rect px, float windowHeight) {
  if (!r.emitted_) r.emitted_ = std::make_unique<EmittedTriangles>();
  EmittedTriangles& e = *r.emitted_;
  // A renderer stores triangles for one view only, so one seen by two cameras is projected again
  // for each. Colours are not compared while it is outside the view, as it draws nothing then.
  if (e.view == view && e.geometryBuild == r.builds_ && (e.outside || SameColours(r, e.colours))) return false;
  e.view = view;
  e.geometryBuild = r.builds_;
  // Must come before Project, which reads these colours and skips batches whose alpha is 0.
  BatchColours(r, e.colours);
  Project(e, r, vp, px, windowHeight);
  return true;
}

void RenderSystem::Project(EmittedTriangles& out, const Renderer& r, const Mat4& vp, Rect px, float windowHeight) {
  const RenderGeometry& g = r.geometry_;
  out.vertices.clear();
  out.runs.clear();
  out.outside = OutsideView(g.bounds, vp, px);
  if (out.outside) return;
  const float x1 = px.xMax(), y1 = px.yMax();
  const float halfW = px.width * 0.5f, halfH = px.height * 0.5f;
  const auto& m = vp.m;
  for (size_t bi = 0; bi < g.batches.size(); ++bi) {
    const GeometryBatch& b = g.batches[bi];
    const Color c = out.colours[bi];
    if (!(c.a > 0)) continue;

    // Every vertex of the batch once: window position, whether it lies between the
    // near and far planes, and its finished vertex.
    projected_.resize(b.vertexCount);
    for (uint32_t i = 0; i < b.vertexCount; ++i) {
      const GeometryVertex& v = g.vertices[b.firstVertex + i];
      const Vec3& p = v.position;
      float cx = m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0];
      float cy = m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1];
      float cz = m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2];
      float cw = m[0][3] * p.x + m[1][3] * p.y + m[2][3] * p.z + m[3][3];
      Projected& o = projected_[i];
      // The lower limit on cw also keeps the division below from blowing up. For a vertex that
      // fails, the other fields are left stale, so triangles must test this flag before using
      // them.
      o.inside = cw > 1e-6f && cz >= 0 && cz <= cw;
      if (!o.inside) continue;
      float iw = 1 / cw;
      // Maps -1..1 onto the pass: with px.x = 100, a width of 800 and cx / cw = 0.5, x is 100 +
      // 1.5 * 400 = 700.
      o.x = px.x + (cx * iw + 1) * halfW;
      o.y = px.y + (cy * iw + 1) * halfH;
      // Only the finished vertex is flipped to a top-left origin; o.y stays bottom-up because the
      // winding and edge tests below rely on it.
      o.out = MakeVertex(o.x, windowHeight - o.y, v.color * c, v.uv);
    }

    const Texture* tex = b.texture.get();
    const uint32_t* idx = g.indices.data() + b.firstIndex;
    for (uint32_t t = 0; t + 2 < b.indexCount; t += 3) {
      // Indices refer to the whole vertex list while projected_ holds one batch, so a triangle may
      // use only vertices of its own batch.
      const Projected& p0 = projected_[idx[t] - b.firstVertex];
      const Projected& p1 = projected_[idx[t + 1] - b.firstVertex];
      const Projected& p2 = projected_[idx[t + 2] - b.firstVertex];
      // Triangles reaching past the near or far plane are dropped.
      if (!(p0.inside && p1.inside && p2.inside)) continue;
      float cross = (p1.x - p0.x) * (p2.y - p0.y) - (p1.y - p0.y) * (p2.x - p0.x);
      if (!(std::fabs(cross) > 1e-9f)) continue;
      // Front faces wind clockwise on screen (y up); a mirroring placement swaps them.
      bool front = g.mirrored ? cross > 0 : cross < 0;
      if (b.cullBackFaces && !front) continue;
      // Only triangles wholly past one side are dropped. Those crossing an edge stay whole and are
      // left to the backend's clip rectangle.
      if ((p0.x < px.x && p1.x < px.x && p2.x < px.x) || (p0.x > x1 && p1.x > x1 && p2.x > x1) ||
          (p0.y < px.y && p1.y < px.y && p2.y < px.y) || (p0.y > y1 && p1.y > y1 && p2.y > y1))
        continue;
      if (out.runs.empty() || out.runs.back().texture != tex) out.runs.push_back({tex, 0});
      out.vertices.insert(out.vertices.end(), {p0.out, p1.out, p2.out});
      out.runs.back().vertexCount += 3;
    }
  }
}

}  // namespace eng
