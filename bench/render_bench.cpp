// Cost of making the render list for a table: 60 textured quads (the cards) and 5
// text meshes (the top bar), seen by one camera. "Still" is a table at rest, where
// the cached world triangles are reused; "Moving" moves every quad each frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/render_system.h"
#include "engine/render/renderers.h"
#include "engine/render/text_mesh.h"
#include "engine/view/camera.h"

namespace {

// Stands in for a real text service so that no font work enters the timings: a label gets a plain
// texture of its measured size, and nothing is drawn into it.
class BenchTextService : public eng::TextService {
 public:
  eng::TexturePtr Rasterize(const std::string& text, const eng::TextStyle& style) override {
    eng::Vec2 s = Measure(text, style);
    return std::make_shared<eng::Texture>("text", int(s.x), int(s.y));
  }
  eng::Vec2 Measure(const std::string& text, const eng::TextStyle& style) override {
    // The product is halved before the conversion to float, so ten characters at pixelSize 40 give
    // 10 * 40 / 2 + 1 = 201 wide and 40 high. The 1 keeps the width above zero for empty text.
    return {float(text.size() * size_t(style.pixelSize) / 2 + 1), float(style.pixelSize)};
  }
};

// A card-like mesh: an n x n grid of quads (2 n^2 triangles).
eng::MeshPtr Grid(int n) {
  auto m = std::make_shared<eng::Mesh>();
  std::vector<int> tris;
  for (int y = 0; y <= n; ++y)
    for (int x = 0; x <= n; ++x) {
      // (n + 1)^2 vertices shared between neighbouring cells, spanning -0.5 to 0.5 across and -0.7
      // to 0.7 up, the 1 x 1.4 size also asked of Mesh::Quad. n must not be 0, since it divides.
      m->vertices.push_back({float(x) / float(n) - 0.5f, (float(y) / float(n) - 0.5f) * 1.4f, 0});
      m->uv.push_back({float(x) / float(n), float(y) / float(n)});
    }
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // A row holds n + 1 vertices, so that is the step to the vertex above. For n = 10 the first
      // cell has a = 0, b = 1, c = 11, d = 12 and gives triangles 0,12,1 and 0,11,12, which share
      // the diagonal and wind the same way.
      int a = y * (n + 1) + x, b = a + 1, c = a + n + 1, d = c + 1;
      tris.insert(tris.end(), {a, d, b, a, c, d});
    }
  m->SetTriangles(tris, 0);
  m->RecalculateBounds();
  return m;
}

// The scene the benchmarks share. cards holds plain pointers into the engine's scene, so they are
// for use only while engine lives.
struct Table {
  std::unique_ptr<eng::Engine> engine;
  std::vector<eng::GameObject*> cards;

  explicit Table(int grid = 1) {
    eng::EngineOptions o;
    o.clock = std::make_shared<eng::ManualClock>();
    o.displayWidth = 1280;
    o.displayHeight = 720;
    engine = std::make_unique<eng::Engine>(o);
    engine->render().SetTextService(std::make_shared<BenchTextService>());
    eng::GameObject* cam = engine->CreateObject("Camera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<eng::Camera>()->orthographicSize = 5;
    auto tex = std::make_shared<eng::Texture>("atlas", 256, 256);
    auto mat = std::make_shared<eng::Material>();
    mat->mainTexture = tex;
    auto mesh = grid > 1 ? Grid(grid) : eng::Mesh::Quad(1, 1.4f);
    for (int i = 0; i < 60; ++i) {
      eng::GameObject* c = engine->CreateObject("card");
      // Ten cards to a row, with the row from integer division: card 0 sits at (-4.5, -2.5, 0) and
      // card 59 at (4.5, 2.5, -2.95). Each step of -0.05 brings a card nearer the camera at z =
      // -10, so no two share a depth where rows overlap.
      c->transform().SetPosition({float(i % 10) - 4.5f, float(i / 10) - 2.5f, -0.05f * float(i)});
      c->AddComponent<eng::MeshFilter>()->mesh = mesh;
      c->AddComponent<eng::MeshRenderer>()->SetMaterial(mat);
      cards.push_back(c);
    }
    for (int i = 0; i < 5; ++i) {
      eng::GameObject* t = engine->CreateObject("label");
      t->transform().SetPosition({float(i) * 2 - 4, 4, -1});
      auto* tm = t->AddComponent<eng::TextMesh>();
      tm->text = "SCORE " + std::to_string(1000 + i);
      tm->fontSize = 40;
      tm->characterSize = 0.1f;
    }
    // The first build is done here, before a timed loop starts, so its one-time work is not
    // measured.
    engine->render().Build();
  }
};

void BM_BuildRenderListStill(benchmark::State& state) {
  Table t;
  size_t triangles = 0;
  for (auto _ : state) {
    const eng::RenderList& list = t.engine->render().Build();
    triangles = list.triangleCount();
    benchmark::DoNotOptimize(triangles);
  }
  state.counters["triangles"] = double(triangles);
}
BENCHMARK(BM_BuildRenderListStill);

void BM_BuildRenderListMoving(benchmark::State& state) {
  Table t;
  float dx = 0.001f;
  for (auto _ : state) {
    for (eng::GameObject* c : t.cards) c->transform().Translate({dx, 0, 0});
    // Turning the step round each time swings the cards between two places 0.001 apart. Without it
    // they would drift on with the iteration count, and the scene measured would depend on how
    // long the run lasts.
    dx = -dx;
    const eng::RenderList& list = t.engine->render().Build();
    benchmark::DoNotOptimize(list.triangleCount());
  }
}
BENCHMARK(BM_BuildRenderListMoving);

// The same table with 200 triangles a card, about what a card face with rounded
// corners, pips and indices has.
void BM_BuildRenderListStillDetailedCards(benchmark::State& state) {
  // 10 x 10 cells of two triangles make 200 a card, 12,000 for the 60 cards before the labels are
  // added.
  Table t(10);
  size_t triangles = 0;
  for (auto _ : state) {
    const eng::RenderList& list = t.engine->render().Build();
    triangles = list.triangleCount();
    benchmark::DoNotOptimize(triangles);
  }
  state.counters["triangles"] = double(triangles);
}
BENCHMARK(BM_BuildRenderListStillDetailedCards);

}  // namespace
