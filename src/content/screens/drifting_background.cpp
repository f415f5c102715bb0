#include "content/screens/drifting_background.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "content/art/drift_art.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderers.h"
#include "engine/view/camera.h"
#include "engine/view/display.h"
#include "layout/background_area.h"
#include "layout/move_inside_bounds.h"
#include "layout/parallax_zel.h"

namespace content::screens {
namespace {

// The area reaches a little past the view, so no edge ever shows.
constexpr float kAreaMargin = 1.04f;
// Tallest piece of a picture drawn as one quad, in pixels on screen: the software
// renderer garbles triangles that cover large parts of the window.
constexpr float kPiecePixels = 1500;

// Moves its object at a constant velocity on the game clock (so it stands still
// while the game is paused) and turns it.
class DriftMover : public eng::Component {
 public:
  eng::Vec3 velocity{0, 0, 0};  // world units a second
  float spin = 0;               // degrees a second

  void Update() override {
    const float dt = eng::Time::deltaTime();
    if (!(dt > 0)) return;
    if (velocity != eng::Vec3{0, 0, 0}) transform().Translate(velocity * dt);
    if (spin != 0) transform().Rotate({0, 0, spin * dt});
  }
};

// The camera's view at the background's depth.
struct View {
  float cx = 0, cy = 0, w = 0, h = 0;
  bool operator==(const View&) const = default;
};

bool MeasureView(float z, View& v) {
  const eng::Camera* cam = eng::Camera::main();
  if (!cam) return false;
  const float depth = z - cam->transform().position().z;
  const eng::Vec3 lo = cam->ViewportToWorldPoint({0, 0, depth}), hi = cam->ViewportToWorldPoint({1, 1, depth});
  v = {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, std::fabs(hi.x - lo.x) * kAreaMargin, std::fabs(hi.y - lo.y) * kAreaMargin};
  return v.w > 0 && v.h > 0 && std::isfinite(v.w) && std::isfinite(v.h);
}

// A w x h quad showing the whole texture, one piece a column of the picture and
// a row, leaving out the pieces where the texture is clear: the layers are mostly
// clear, and a clear piece still costs the renderer its pixels.
eng::MeshPtr SparseQuad(const eng::Texture& tex, float w, float h, int columns, float pixelsPerUnit) {
  auto m = std::make_shared<eng::Mesh>();
  m->name = "SparseQuad";
  const int tw = tex.width(), th = tex.height();
  const int nx = std::clamp(columns, 1, tw);
  const int ny = std::clamp(int(std::ceil(h * pixelsPerUnit / kPiecePixels)), 1, th);
  const std::vector<uint8_t>& px = tex.pixels();
  auto clear = [&](int i, int j) {
    // Texture rows start at the top; the mesh's v at the bottom. One texel of
    // margin, for the filtering at the piece's edges.
    const int x0 = std::max(0, i * tw / nx - 1), x1 = std::min(tw, (i + 1) * tw / nx + 1);
    const int y0 = std::max(0, th - (j + 1) * th / ny - 1), y1 = std::min(th, th - j * th / ny + 1);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (px[(size_t(y) * size_t(tw) + size_t(x)) * 4 + 3] > 1) return false;
    return true;
  };
  std::vector<int> tris;
  auto corner = [&](float u, float v) {
    m->vertices.push_back({(u - 0.5f) * w, (v - 0.5f) * h, 0});
    m->uv.push_back({u, v});
    return int(m->vertices.size()) - 1;
  };
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      if (clear(i, j)) continue;
      const float u0 = float(i) / float(nx), u1 = float(i + 1) / float(nx);
      const float v0 = float(j) / float(ny), v1 = float(j + 1) / float(ny);
      const int a = corner(u0, v0), b = corner(u1, v0), c = corner(u0, v1), d = corner(u1, v1);
      // Clockwise as the viewer sees it, as Mesh::Quad.
      tris.insert(tris.end(), {a, d, b, a, c, d});
    }
  // Two empty triangles at opposite corners keep the tile's bounds at its full
  // size, which is what the strip lines its tiles up by; they draw nothing.
  const int lo = corner(0, 0), hi = corner(1, 1);
  tris.insert(tris.end(), {lo, lo, lo, hi, hi, hi});
  m->SetTriangles(tris, 0);
  m->RecalculateBounds();
  return m;
}

eng::MeshRenderer* AddPicture(eng::GameObject* o, const eng::MeshPtr& mesh, const eng::TexturePtr& tex, float alpha) {
  o->AddComponent<eng::MeshFilter>()->mesh = mesh;
  auto* r = o->AddComponent<eng::MeshRenderer>();
  auto mat = std::make_shared<eng::Material>();
  mat->mainTexture = tex;
  mat->color = {1, 1, 1, alpha};
  // Mirrored tiles show their back.
  mat->twoSided = true;
  r->SetMaterial(mat);
  return r;
}

enum class StripArt { Light, Clouds };

// One endless strip, sized by the area's height.
struct StripKind {
  const char* name;
  StripArt art;
  float height;  // of the area's height
  float y;       // middle, above the area's middle, in area heights
  float speed;   // area heights a second, leftwards
  float alpha;
  // Texture pixels for each pixel on screen: soft pictures need few.
  float detail;
};

constexpr StripKind kMenuStrips[] = {
    {"DriftLight", StripArt::Light, 1.0f, 0.0f, 0.010f, 0.55f, 0.5f},
    {"DriftClouds", StripArt::Clouds, 0.42f, 0.27f, 0.024f, 0.5f, 0.6f},
};
constexpr StripKind kTableStrips[] = {
    {"DriftLight", StripArt::Light, 1.0f, 0.0f, 0.008f, 0.22f, 0.5f},
};

struct LeafKind {
  float x, y;    // in the area, -0.5 to 0.5
  float size;    // of the area's height
  float speed;   // area heights a physics step, leftwards
  float spin;    // degrees a second
};
constexpr LeafKind kMenuLeaves[] = {
    {-0.42f, 0.30f, 0.050f, 0.0011f, 24},  {-0.18f, -0.22f, 0.040f, 0.0016f, -35},
    {0.05f, 0.12f, 0.034f, 0.0019f, 41},   {0.27f, -0.36f, 0.046f, 0.0013f, -18},
    {0.44f, 0.05f, 0.030f, 0.0022f, 52},   {-0.30f, -0.02f, 0.028f, 0.0024f, -47},
    {0.36f, 0.38f, 0.038f, 0.0015f, 30},
};
constexpr float kLeafAlpha = 0.75f;

class DriftingBackground : public eng::Component {
 public:
  DriftLook look = DriftLook::Menu;
  float farZ = 0;

  void Awake() override {
    // A camera fitter announces every refit; the view is measured anew then.
    HandleMessage("OnFitCameraToTargetResizeEvent", [this](const eng::Value&) { Follow(); });
  }
  // The cameras are framed by the first frame.
  void Start() override { Build(); }
  // After the cameras have been fitted for the frame.
  void LateUpdate() override {
    Follow();
    KeepStillWhenCostly();
  }

 private:
  void Build() {
    if (!MeasureView(farZ, view_)) return;
    eng::Engine& e = engine();
    eng::GameObject* area = e.CreateObject(layout::kGameBgrBounds, gameObject());
    auto* box = area->AddComponent<eng::BoxCollider2D>();
    // For measuring only: it must not catch the pointer.
    box->SetEnabled(false);
    area_ = area;
    PlaceArea();
    const auto strips = look == DriftLook::Menu ? std::vector<StripKind>(std::begin(kMenuStrips), std::end(kMenuStrips))
                                                : std::vector<StripKind>(std::begin(kTableStrips), std::end(kTableStrips));
    for (size_t i = 0; i < strips.size(); ++i) strips_.push_back(MakeStrip(strips[i], farZ - float(i)));
    if (look == DriftLook::Menu) MakeLeaves(farZ - float(strips.size()));
  }

  struct Strip {
    StripKind kind;
    float z;
    float builtHeight;  // area height it was built for
    eng::Ref<eng::GameObject> layer;
    eng::Ref<layout::ParallaxZel> zel;
    eng::Ref<DriftMover> mover;
  };

  void PlaceArea() {
    eng::GameObject* area = area_.get();
    if (!area) return;
    area->transform().SetPosition({view_.cx, view_.cy, farZ});
    area->GetComponent<eng::BoxCollider2D>()->size = {view_.w, view_.h};
  }

  float PixelsPerUnit() const { return float(engine().display().height()) / (view_.h / kAreaMargin); }

  Strip MakeStrip(const StripKind& kind, float z) {
    eng::Engine& e = engine();
    const float h = view_.h * kind.height;
    const int texH = content::art::DriftTextureStep(h * PixelsPerUnit() * kind.detail, 512);
    const bool light = kind.art == StripArt::Light;
    const eng::TexturePtr tex = light ? content::art::DriftLightTexture(e, texH) : content::art::CloudBandTexture(e, texH);
    const float aspect = light ? content::art::kDriftLightAspect : content::art::kCloudBandAspect;
    const int columns = light ? content::art::kDriftLightColumns : content::art::kCloudBandColumns;

    eng::GameObject* layer = e.CreateObject(kind.name, gameObject());
    layer->transform().SetPosition({0, view_.cy, z});
    eng::GameObject* tile = e.CreateObject("1", layer);
    tile->transform().SetLocalPosition({0, kind.y * view_.h, 0});
    AddPicture(tile, SparseQuad(*tex, h * aspect, h, columns, PixelsPerUnit()), tex, kind.alpha);
    auto* zel = layer->AddComponent<layout::ParallaxZel>();
    zel->gameBounds = area_;
    auto* mover = layer->AddComponent<DriftMover>();
    mover->SetEnabled(moving_);
    mover->velocity = {-kind.speed * view_.h, 0, 0};
    return {kind, z, view_.h, layer, zel, mover};
  }

  void MakeLeaves(float z) {
    eng::Engine& e = engine();
    eng::GameObject* layer = e.CreateObject("DriftLeaves", gameObject());
    int variant = 0;
    for (const LeafKind& l : kMenuLeaves) {
      const float size = l.size * view_.h;
      const int px = std::clamp(int(std::lround(size * PixelsPerUnit() / 16)) * 16, 16, 128);
      eng::GameObject* leaf = e.CreateObject("Leaf", layer);
      leaf->transform().SetPosition({view_.cx + l.x * view_.w, view_.cy + l.y * view_.h, z});
      leaf->transform().SetLocalEulerAngles({0, 0, l.spin * 3});
      const eng::TexturePtr tex = content::art::LeafTexture(e, px, variant++ % content::art::kLeafVariants);
      auto mesh = eng::Mesh::Quad(size, size);
      AddPicture(leaf, mesh, tex, kLeafAlpha);
      auto* move = leaf->AddComponent<layout::MoveInsideBounds>();
      move->bounds = area_;
      move->speed = {-l.speed * view_.h, 0, 0};
      leaf->AddComponent<DriftMover>()->spin = l.spin;
      leaves_.emplace_back(move);
    }
  }

  // Drawing every frame in software costs more than the drift is worth: there the
  // layers stand still, and a still screen is not drawn again.
  void KeepStillWhenCostly() {
    const bool move = !engine().device().drawsInSoftware;
    if (move == moving_) return;
    moving_ = move;
    for (Strip& s : strips_)
      if (DriftMover* m = s.mover.get()) m->SetEnabled(move);
    for (const auto& ref : leaves_)
      if (layout::MoveInsideBounds* m = ref.get()) {
        m->SetEnabled(move);
        if (auto* spin = m->gameObject()->GetComponent<DriftMover>()) spin->SetEnabled(move);
      }
  }

  void Follow() {
    View now;
    if (!area_ || !MeasureView(farZ, now) || now == view_) return;
    const View before = view_;
    view_ = now;
    PlaceArea();
    for (Strip& s : strips_) RefitStrip(s);
    const float fx = now.w / before.w, fy = now.h / before.h;
    for (const auto& ref : leaves_) {
      layout::MoveInsideBounds* m = ref.get();
      if (!m) continue;
      // Same place in the area, same size and pace against its height.
      eng::Transform& t = m->transform();
      const eng::Vec3 p = t.position();
      t.SetPosition({now.cx + (p.x - before.cx) * fx, now.cy + (p.y - before.cy) * fy, p.z});
      t.SetLocalScale(t.localScale() * fy);
      m->rendererBounds.extents = m->rendererBounds.extents * fy;
      m->speed = m->speed * fy;
    }
  }

  // Scales the strip with the area's height and lines it up on its start line
  // again; builds it anew when it is too short for a much wider area.
  void RefitStrip(Strip& s) {
    eng::GameObject* layer = s.layer.get();
    layout::ParallaxZel* zel = s.zel.get();
    if (!layer || !zel) return;
    const float f = view_.h / s.builtHeight;
    eng::Transform& t = layer->transform();
    t.SetLocalScale({f, f, 1});
    t.SetPosition({t.position().x, view_.cy, s.z});
    if (DriftMover* m = s.mover.get()) m->velocity = {-s.kind.speed * view_.h, 0, 0};
    if (zel->bgrQueue.empty()) return;  // not built yet: it will be for this area

    float lo = 1e30f, hi = -1e30f;
    for (const auto& ref : zel->bgrQueue)
      if (eng::GameObject* tile = ref.get())
        if (auto* r = tile->GetComponent<eng::Renderer>()) {
          lo = std::min(lo, r->bounds().min().x);
          hi = std::max(hi, r->bounds().max().x);
        }
    // The strip must reach from its start line past the area's right edge, with
    // room to drift before the next tile comes round.
    const float start = view_.cx - view_.w / 2 - view_.w * float(zel->offsetMultiplier);
    if (hi - lo < view_.w * float(zel->offsetMultiplier + 2)) {
      engine().Destroy(layer);
      s = MakeStrip(s.kind, s.z);
      return;
    }
    t.SetPosition({t.position().x + start - lo, view_.cy, s.z});
  }

  View view_;
  eng::Ref<eng::GameObject> area_;
  std::vector<Strip> strips_;
  std::vector<eng::Ref<layout::MoveInsideBounds>> leaves_;
  bool moving_ = true;
};

}  // namespace

eng::GameObject* AddDriftingBackground(eng::Engine& engine, DriftLook look, float farZ) {
  eng::GameObject* root = engine.CreateObject("DriftingBackground");
  auto* bg = root->AddComponent<DriftingBackground>();
  bg->look = look;
  bg->farZ = farZ;
  return root;
}

}  // namespace content::screens
