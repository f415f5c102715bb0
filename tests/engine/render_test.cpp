#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/renderers.h"
#include "engine/render/sprite.h"
#include "engine/render/text_mesh.h"
#include "engine/view/camera.h"
#include "fake_text_service.h"
#include "support/test_engine.h"

namespace {

using eng::Color;
using eng::Material;
using eng::MaterialPtr;
using eng::Mesh;
using eng::MeshRenderer;
using eng::RenderPass;
using eng::RenderVertex;
using eng::Vec3;

// A 200x200 window and an orthographic camera at z = -10 showing 2x2 world units,
// so one world unit is 100 pixels and the origin is the window's centre.
struct RenderFixture : ::testing::Test {
  testing_support::TestEngine e{[] {
    eng::EngineOptions o;
    o.displayWidth = 200;
    o.displayHeight = 200;
    return o;
  }()};
  eng::Camera* cam = nullptr;

  RenderFixture() {
    eng::GameObject* go = e->CreateObject("Camera");
    go->transform().SetPosition({0, 0, -10});
    cam = go->AddComponent<eng::Camera>();
    cam->orthographicSize = 1;
  }

  MeshRenderer* AddQuad(const char* name, Vec3 pos, MaterialPtr mat = nullptr, eng::MeshPtr mesh = Mesh::Quad()) {
    eng::GameObject* go = e->CreateObject(name);
    go->transform().SetPosition(pos);
    go->AddComponent<eng::MeshFilter>()->mesh = std::move(mesh);
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetMaterial(mat ? mat : std::make_shared<Material>());
    return r;
  }
  const RenderPass& Build() {
    const eng::RenderList& list = e->render().Build();
    EXPECT_GE(list.size(), 1u);
    return list[0];
  }
};

float Area(const RenderVertex& a, const RenderVertex& b, const RenderVertex& c) {
  return std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2;
}

TEST_F(RenderFixture, PassCarriesTheCameraAndVerticesHaveATopLeftOrigin) {
  cam->backgroundColor = {0.2f, 0.3f, 0.4f, 1};
  auto tex = std::make_shared<eng::Texture>("t", 4, 4);
  auto mat = std::make_shared<Material>();
  mat->mainTexture = tex;
  // The quad fills the upper-right quarter of the window.
  AddQuad("q", {0.5f, 0.5f, 0}, mat);
  const RenderPass& p = Build();
  EXPECT_EQ(p.pixelRect, eng::Rect(0, 0, 200, 200));
  EXPECT_EQ(p.clear, eng::CameraClear::SolidColor);
  EXPECT_EQ(p.background, cam->backgroundColor);
  ASSERT_EQ(p.triangleCount(), 2u);
  ASSERT_EQ(p.commands.size(), 1u);
  EXPECT_EQ(p.commands[0].texture, tex.get());
  EXPECT_EQ(p.commands[0].vertexCount, 6u);
  for (const RenderVertex& v : p.vertices) {
    EXPECT_NEAR(v.x, v.u > 0.5f ? 200 : 100, 1e-3);
    // The quad's top edge (mesh v = 1) is the window's top row (y = 0) and the top
    // of the texture (v = 0).
    EXPECT_NEAR(v.y, v.v < 0.5f ? 0 : 100, 1e-3);
  }
}

TEST_F(RenderFixture, BackFacesAreCulledUnlessTwoSidedOrTheOtherSideHasTriangles) {
  auto twoFaced = Mesh::Quad();
  twoFaced->SetTriangles({0, 2, 1, 0, 3, 2, 0, 1, 2, 0, 2, 3}, 0);  // front, then the same reversed
  struct Case {
    const char* name;
    eng::MeshPtr mesh;
    bool twoSided;
    float turnY;
    size_t triangles;
  } cases[] = {
      {"front", Mesh::Quad(), false, 0, 2},         {"turned away", Mesh::Quad(), false, 180, 0},
      {"two-sided material", Mesh::Quad(), true, 180, 2}, {"both windings, front", twoFaced, false, 0, 2},
      {"both windings, turned", twoFaced, false, 180, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto mat = std::make_shared<Material>();
    mat->twoSided = c.twoSided;
    MeshRenderer* r = AddQuad(c.name, {0, 0, 0}, mat, c.mesh);
    r->transform().SetLocalEulerAngles({0, c.turnY, 0});
    EXPECT_EQ(Build().triangleCount(), c.triangles);
    e->Destroy(r->gameObject());
    e.Step();
  }
  // A mirroring scale shows the front that the flip brought round.
  MeshRenderer* r = AddQuad("mirrored", {0, 0, 0});
  r->transform().SetLocalScale({-1, 1, 1});
  EXPECT_EQ(Build().triangleCount(), 2u);
}

TEST_F(RenderFixture, RenderersDrawFarToNearThenBySortingOrderThenByAppearance) {
  auto colored = [](Color c) {
    auto m = std::make_shared<Material>();
    m->color = c;
    return m;
  };
  // Made nearest first, so creation order alone would be wrong.
  AddQuad("near", {0, 0, 1}, colored({0, 0, 1, 1}));
  AddQuad("far", {0, 0, 5}, colored({1, 0, 0, 1}));
  MeshRenderer* a = AddQuad("tieA", {0, 0, 3}, colored({0, 1, 0, 1}));
  MeshRenderer* b = AddQuad("tieB", {0, 0, 3}, colored({0, 0.5f, 0, 1}));
  MeshRenderer* c = AddQuad("tieC", {0, 0, 3}, colored({0, 0.25f, 0, 1}));
  a->sortingOrder = 1;  // drawn after the other two at the same depth
  (void)b;
  (void)c;
  const RenderPass& p = Build();
  ASSERT_EQ(p.triangleCount(), 10u);
  auto colourOf = [&](size_t quad) {
    const RenderVertex& v = p.vertices[quad * 6];
    return std::array<int, 3>{v.r, v.g, v.b};
  };
  EXPECT_EQ(colourOf(0), (std::array<int, 3>{255, 0, 0}));  // far
  EXPECT_EQ(colourOf(1), (std::array<int, 3>{0, 128, 0}));  // tieB
  EXPECT_EQ(colourOf(2), (std::array<int, 3>{0, 64, 0}));   // tieC
  EXPECT_EQ(colourOf(3), (std::array<int, 3>{0, 255, 0}));  // tieA, higher sorting order
  EXPECT_EQ(colourOf(4), (std::array<int, 3>{0, 0, 255}));  // near
}

TEST_F(RenderFixture, TilingSplitsTrianglesAtTileBordersSoEachSamplesInsideOneCopy) {
  struct Case {
    eng::Vec2 scale, offset;
    size_t triangles;
  } cases[] = {
      {{1, 1}, {0, 0}, 2},
      {{2, 2}, {0, 0}, 8},       // four quads
      {{1, 1}, {0.5f, 0}, 6},     // two columns: each triangle becomes three
      {{3, 1}, {-0.25f, 0}, 14},  // four columns, the outer two partial
  };
  auto tex = std::make_shared<eng::Texture>("t", 8, 8);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "scale " << c.scale.x << "x" << c.scale.y << " offset " << c.offset.x);
    auto mat = std::make_shared<Material>();
    mat->mainTexture = tex;
    mat->mainTextureScale = c.scale;
    mat->mainTextureOffset = c.offset;
    MeshRenderer* r = AddQuad("tiled", {0, 0, 0}, mat);
    const RenderPass& p = Build();
    EXPECT_EQ(p.triangleCount(), c.triangles);
    float area = 0;
    for (size_t i = 0; i < p.vertices.size(); i += 3) {
      const RenderVertex* t = &p.vertices[i];
      area += Area(t[0], t[1], t[2]);
      // The tile this piece lies in, from its centre in tiling space.
      float cu = 0, cv = 0;
      for (int k = 0; k < 3; ++k) {
        cu += ((t[k].x - 50) / 100 * c.scale.x + c.offset.x) / 3;
        cv += ((150 - t[k].y) / 100 * c.scale.y + c.offset.y) / 3;
      }
      float tu = std::floor(cu), tv = std::floor(cv);
      for (int k = 0; k < 3; ++k) {
        EXPECT_GE(t[k].u, 0);
        EXPECT_LE(t[k].u, 1);
        EXPECT_GE(t[k].v, 0);
        EXPECT_LE(t[k].v, 1);
        float u = (t[k].x - 50) / 100 * c.scale.x + c.offset.x - tu;
        float v = (150 - t[k].y) / 100 * c.scale.y + c.offset.y - tv;
        EXPECT_NEAR(t[k].u, u, 1e-3);
        EXPECT_NEAR(t[k].v, 1 - v, 1e-3);
      }
    }
    EXPECT_NEAR(area, 100 * 100, 1);
    e->Destroy(r->gameObject());
    e.Step();
  }
}

TEST_F(RenderFixture, MaterialColourMultipliesVertexColour) {
  auto mesh = Mesh::Quad();
  mesh->colors.assign(4, Color{1, 0.5f, 1, 1});
  auto mat = std::make_shared<Material>();
  mat->color = {0.5f, 1, 0, 0.5f};
  AddQuad("q", {0, 0, 0}, mat, mesh);
  const RenderPass& p = Build();
  ASSERT_EQ(p.vertices.size(), 6u);
  for (const RenderVertex& v : p.vertices) {
    EXPECT_EQ(v.r, 128);
    EXPECT_EQ(v.g, 128);
    EXPECT_EQ(v.b, 0);
    EXPECT_EQ(v.a, 128);
  }
  // A colour change needs no rebuild of the triangles, and shows at once.
  mat->color = {1, 1, 1, 1};
  EXPECT_EQ(Build().vertices[0].r, 255);
}

TEST_F(RenderFixture, OnlyEnabledRenderersOnActiveObjectsInTheCamerasLayersDraw) {
  MeshRenderer* r = AddQuad("q", {0, 0, 0});
  eng::GameObject* parent = e->CreateObject("parent");
  r->gameObject()->SetParent(parent);
  EXPECT_EQ(Build().triangleCount(), 2u);
  parent->SetActive(false);
  EXPECT_EQ(Build().triangleCount(), 0u);
  parent->SetActive(true);
  r->SetEnabled(false);
  EXPECT_EQ(Build().triangleCount(), 0u);
  r->SetEnabled(true);
  r->layer = 5;
  cam->cullingMask = ~(1 << 5);
  EXPECT_EQ(Build().triangleCount(), 0u);
  cam->cullingMask = 1 << 5;
  EXPECT_EQ(Build().triangleCount(), 2u);
  cam->SetEnabled(false);
  EXPECT_TRUE(e->render().Build().empty());
}

// Triangles wholly past an edge of the view are left out, those reaching in by
// half a pixel are drawn.
TEST_F(RenderFixture, QuadsPastTheViewsEdgesAreLeftOutAndThoseJustInsideDrawn) {
  struct Case {
    Vec3 at;
    size_t triangles;
  };
  // The window is 200 pixels a side and a unit is 100 pixels: a quad at x = 1.495
  // has its left side at 199.5.
  const Case cases[] = {
      {{1.495f, 0, 0}, 2}, {{1.505f, 0, 0}, 0}, {{-1.495f, 0, 0}, 2},  {{-1.505f, 0, 0}, 0},
      {{0, 1.495f, 0}, 2}, {{0, 1.505f, 0}, 0}, {{0, -1.495f, 0}, 2},  {{0, -1.505f, 0}, 0},
      {{1.49f, 1.49f, 0}, 2}, {{1.505f, 1.49f, 0}, 0}, {{3, 3, 0}, 0}, {{0, 0, 0}, 2},
  };
  MeshRenderer* q = AddQuad("q", {0, 0, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "at " << c.at.x << ", " << c.at.y);
    q->transform().SetPosition(c.at);
    EXPECT_EQ(Build().triangleCount(), c.triangles);
  }
}

TEST_F(RenderFixture, StillRenderersKeepTheirTrianglesUntilSomethingChanges) {
  auto mat = std::make_shared<Material>();
  mat->mainTexture = std::make_shared<eng::Texture>("t", 2, 2);
  MeshRenderer* r = AddQuad("q", {0, 0, 0}, mat);
  eng::GameObject* parent = e->CreateObject("parent");
  r->gameObject()->SetParent(parent);
  Build();
  const uint64_t built = r->geometryBuilds();
  Build();
  e.Step();
  Build();
  EXPECT_EQ(r->geometryBuilds(), built);

  parent->transform().SetPosition({0.25f, 0, 0});  // an ancestor's move counts
  const RenderPass& p = Build();
  EXPECT_EQ(r->geometryBuilds(), built + 1);
  // A script re-applying the pose it already has (every frame, say) is no move.
  parent->transform().SetLocalPosition({0.25f, 0, 0});
  parent->transform().SetLocalEulerAngles(parent->transform().localEulerAngles());
  parent->transform().SetLocalScale({1, 1, 1});
  Build();
  EXPECT_EQ(r->geometryBuilds(), built + 1);
  EXPECT_NEAR(std::min(p.vertices[0].x, p.vertices[1].x), 75, 1e-3);
  mat->mainTextureScale = {2, 1};
  EXPECT_EQ(Build().triangleCount(), 6u);
  r->gameObject()->GetComponent<eng::MeshFilter>()->mesh->MarkChanged();
  Build();
  EXPECT_EQ(r->geometryBuilds(), built + 3);
  // World bounds follow the object.
  eng::Bounds b = r->bounds();
  EXPECT_NEAR(b.center.x, 0.25f, 1e-5);
  EXPECT_NEAR(b.size().x, 1, 1e-5);
}

// A mesh that only moves (turns, grows, is mirrored) has exactly the triangles it
// would have built anew at its new place, a tiled picture's pieces too.
TEST_F(RenderFixture, AMovedMeshHasTheTrianglesABuildAtItsNewPlaceGives) {
  auto plain = std::make_shared<Material>();
  plain->mainTexture = std::make_shared<eng::Texture>("t", 2, 2);
  auto tiled = std::make_shared<Material>();
  tiled->mainTexture = plain->mainTexture;
  tiled->mainTextureScale = {2, 1};
  struct Pose {
    Vec3 position, euler, scale;
  };
  const Pose poses[] = {{{0.3f, -0.2f, 1}, {0, 0, 0}, {1, 1, 1}},
                        {{0.31f, -0.17f, 0.5f}, {10, 20, 33}, {1.5f, 0.7f, 1}},
                        {{-0.4f, 0.1f, 2}, {0, 0, 91}, {-1, 1, 1}}};
  for (const MaterialPtr& mat : {plain, tiled}) {
    SCOPED_TRACE(mat == plain ? "plain" : "tiled");
    MeshRenderer* mover = AddQuad("mover", {0, 0, 0}, mat);
    Build();
    for (const Pose& pose : poses) {
      mover->transform().SetPosition(pose.position);
      mover->transform().SetLocalEulerAngles(pose.euler);
      mover->transform().SetLocalScale(pose.scale);
      MeshRenderer* fresh = AddQuad("fresh", pose.position, mat);
      fresh->transform().SetLocalEulerAngles(pose.euler);
      fresh->transform().SetLocalScale(pose.scale);
      const eng::RenderGeometry &a = mover->geometry(), &b = fresh->geometry();
      ASSERT_EQ(a.vertices.size(), b.vertices.size());
      for (size_t i = 0; i < a.vertices.size(); ++i) {
        EXPECT_EQ(a.vertices[i].position.x, b.vertices[i].position.x) << i;
        EXPECT_EQ(a.vertices[i].position.y, b.vertices[i].position.y) << i;
        EXPECT_EQ(a.vertices[i].position.z, b.vertices[i].position.z) << i;
        EXPECT_EQ(a.vertices[i].uv.x, b.vertices[i].uv.x) << i;
        EXPECT_EQ(a.vertices[i].uv.y, b.vertices[i].uv.y) << i;
      }
      EXPECT_EQ(a.indices, b.indices);
      EXPECT_EQ(a.mirrored, b.mirrored);
      EXPECT_EQ(a.bounds.center.x, b.bounds.center.x);
      EXPECT_EQ(a.bounds.size().y, b.bounds.size().y);
      e->Destroy(fresh->gameObject());
      e.Step();
    }
    e->Destroy(mover->gameObject());
    e.Step();
  }
}

// A frame in which nothing changed keeps the list as it was (and says so); each
// kind of change shows in the next list exactly as a list made from scratch has
// it, for the renderer it concerns, and leaves the others' triangles alone.
TEST_F(RenderFixture, AStillFrameKeepsItsListAndEachChangeShowsInTheNext) {
  auto fade = std::make_shared<Material>();
  fade->mainTexture = std::make_shared<eng::Texture>("from", 2, 2);
  fade->SetTexture("_Texture2", std::make_shared<eng::Texture>("to", 2, 2));
  fade->SetFloat("_Blend", 0.5f);
  MeshRenderer* a = AddQuad("a", {-0.5f, 0, 0}, fade);
  MeshRenderer* b = AddQuad("b", {0.5f, 0, 1});
  // The triangles of one renderer in the list, as (x, y, alpha) of each corner.
  auto corners = [&](const RenderPass& p, const eng::Texture* texture) {
    std::vector<std::array<float, 3>> out;
    for (const eng::DrawCommand& c : p.commands)
      if (c.texture == texture)
        for (uint32_t i = 0; i < c.vertexCount; ++i) {
          const RenderVertex& v = p.vertices[c.firstVertex + i];
          out.push_back({v.x, v.y, float(v.a)});
        }
    return out;
  };
  const eng::Texture* from = fade->mainTexture.get();
  const eng::Texture* to = fade->GetTexture("_Texture2").get();
  const eng::Texture* plain = nullptr;  // b is untextured

  Build();
  const uint64_t still = e->render().list().changes();
  const auto aAt = corners(Build(), from), bAt = corners(e->render().list()[0], plain);
  EXPECT_EQ(e->render().list().changes(), still);
  ASSERT_EQ(aAt.size(), 6u);
  ASSERT_EQ(bAt.size(), 6u);
  EXPECT_EQ(corners(e->render().list()[0], to)[0][2], 128);  // half blended

  struct Case {
    const char* name;
    std::function<void()> change;
    std::function<void(const RenderPass&)> check;
  };
  const Case cases[] = {
      {"a moved 10 pixels right", [&] { a->transform().Translate({0.1f, 0, 0}); },
       [&](const RenderPass& p) {
         const auto now = corners(p, from);
         ASSERT_EQ(now.size(), aAt.size());
         for (size_t i = 0; i < now.size(); ++i) EXPECT_NEAR(now[i][0], aAt[i][0] + 10, 1e-3);
         EXPECT_EQ(corners(p, plain), bAt);
       }},
      {"b turned see-through", [&] { b->material()->color = {1, 1, 1, 0.2f}; },
       [&](const RenderPass& p) {
         EXPECT_EQ(corners(p, plain)[0][2], 51);
         EXPECT_EQ(corners(p, from).size(), aAt.size());
       }},
      {"the fade went on", [&] { fade->SetFloat("_Blend", 1); },
       [&](const RenderPass& p) { EXPECT_EQ(corners(p, to)[0][2], 255); }},
      {"the fade ended", [&] { fade->SetFloat("_Blend", 0); },
       [&](const RenderPass& p) { EXPECT_TRUE(corners(p, to).empty()); }},
      {"the camera moved 20 pixels left", [&] { cam->transform().Translate({0.2f, 0, 0}); },
       [&](const RenderPass& p) {
         const auto now = corners(p, plain);
         ASSERT_EQ(now.size(), bAt.size());
         for (size_t i = 0; i < now.size(); ++i) EXPECT_NEAR(now[i][0], bAt[i][0] - 20, 1e-3);
       }},
      {"b hidden", [&] { b->gameObject()->SetActive(false); },
       [&](const RenderPass& p) { EXPECT_TRUE(corners(p, plain).empty()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const uint64_t before = e->render().list().changes();
    c.change();
    const RenderPass& p = Build();
    EXPECT_NE(e->render().list().changes(), before);
    c.check(p);
    // Then still again.
    const uint64_t after = e->render().list().changes();
    Build();
    EXPECT_EQ(e->render().list().changes(), after);
  }
}

// A scene of quads kept from frame to frame draws, after each change, exactly the
// list a scene made from scratch in the same state draws: the same vertices and
// the same commands, whether the change only moved or recoloured some quads (same
// room in the pass), took one's triangles off screen and back, swapped two quads'
// drawing order, hid one or brought in a new one.
TEST(RenderList, AKeptPassDrawsWhatAPassBuiltFromScratchDraws) {
  struct Quad {
    Vec3 position;
    Color color;
    int texture = 0;  // 0: untextured
    int sortingOrder = 0;
    bool on = true;
    bool made = true;  // exists yet (one joins later)
  };
  const std::shared_ptr<eng::Texture> textures[] = {nullptr, std::make_shared<eng::Texture>("one", 2, 2),
                                                    std::make_shared<eng::Texture>("two", 2, 2)};
  struct Scene {
    testing_support::TestEngine e{[] {
      eng::EngineOptions o;
      o.displayWidth = 200;
      o.displayHeight = 200;
      return o;
    }()};
    std::vector<MeshRenderer*> quads;
    Scene() {
      eng::GameObject* go = e->CreateObject("Camera");
      go->transform().SetPosition({0, 0, -10});
      go->AddComponent<eng::Camera>()->orthographicSize = 1;
    }
    // Makes the quads not made yet, then puts every one in its state.
    void Apply(const std::vector<Quad>& state, const std::shared_ptr<eng::Texture>* tex) {
      for (size_t i = 0; i < state.size(); ++i) {
        const Quad& q = state[i];
        if (!q.made) continue;
        if (i >= quads.size()) {
          eng::GameObject* go = e->CreateObject("q" + std::to_string(i));
          go->AddComponent<eng::MeshFilter>()->mesh = Mesh::Quad();
          auto* r = go->AddComponent<MeshRenderer>();
          auto mat = std::make_shared<Material>();
          mat->mainTexture = tex[q.texture];
          r->SetMaterial(mat);
          quads.push_back(r);
        }
        MeshRenderer* r = quads[i];
        r->transform().SetPosition(q.position);
        r->material()->color = q.color;
        r->sortingOrder = q.sortingOrder;
        r->SetEnabled(q.on);
      }
    }
  };
  std::vector<Quad> state = {
      {{-0.5f, 0.5f, 2}, {1, 0, 0, 1}, 1},  {{0.5f, 0.5f, 2}, {0, 1, 0, 1}, 1},
      {{-0.5f, -0.5f, 1}, {0, 0, 1, 1}, 2}, {{0.5f, -0.5f, 1}, {1, 1, 0, 1}, 2},
      {{0, 0, 1}, {1, 1, 1, 0.5f}, 0, 1},   {{0.2f, 0.1f, 3}, {0, 1, 1, 1}, 1},
      {{0, 0.3f, 0}, {1, 0, 1, 1}, 2, 0, true, false},
  };
  Scene kept;
  kept.Apply(state, textures);
  kept.e->render().Build();
  kept.e->render().Build();

  struct Step {
    const char* name;
    std::function<void()> change;
  };
  const Step steps[] = {
      {"two moved, one recoloured",
       [&] {
         state[0].position.x += 0.013f;
         state[3].position.y -= 0.21f;
         state[2].color = {0.5f, 0.25f, 1, 0.75f};
       }},
      {"they moved again", [&] { state[0].position.x += 0.013f, state[3].position.y -= 0.01f; }},
      {"one went off screen", [&] { state[1].position = {3, 0.5f, 2}; }},
      {"it came back", [&] { state[1].position = {0.4f, 0.45f, 2}; }},
      {"one turned clear", [&] { state[5].color.a = 0; }},
      {"two swapped their drawing order", [&] { state[2].position.z = 1.5f, state[1].position.z = 1.25f; }},
      {"one hidden", [&] { state[4].on = false; }},
      {"one joined", [&] { state[6].made = true; }},
      {"the hidden one shown, another moved", [&] { state[4].on = true, state[6].position.x -= 0.3f; }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    kept.Apply(state, textures);
    const eng::RenderList& got = kept.e->render().Build();
    Scene fresh;
    fresh.Apply(state, textures);
    const eng::RenderList& want = fresh.e->render().Build();
    ASSERT_EQ(got.size(), want.size());
    for (size_t p = 0; p < got.size(); ++p) {
      const RenderPass &g = got[p], &w = want[p];
      ASSERT_EQ(g.vertices.size(), w.vertices.size());
      for (size_t i = 0; i < g.vertices.size(); ++i) {
        const RenderVertex &a = g.vertices[i], &b = w.vertices[i];
        EXPECT_TRUE(a.x == b.x && a.y == b.y && a.u == b.u && a.v == b.v && a.r == b.r && a.g == b.g && a.b == b.b &&
                    a.a == b.a)
            << "vertex " << i;
      }
      ASSERT_EQ(g.commands.size(), w.commands.size());
      for (size_t i = 0; i < g.commands.size(); ++i) {
        EXPECT_EQ(g.commands[i].texture, w.commands[i].texture) << "command " << i;
        EXPECT_EQ(g.commands[i].firstVertex, w.commands[i].firstVertex) << "command " << i;
        EXPECT_EQ(g.commands[i].vertexCount, w.commands[i].vertexCount) << "command " << i;
      }
    }
    // And it stays so in a frame where nothing changed.
    const uint64_t changes = got.changes();
    EXPECT_EQ(kept.e->render().Build().changes(), changes);
  }
}

TEST_F(RenderFixture, SpriteShowsItsPartOfTheTextureAtItsPixelDensity) {
  auto tex = std::make_shared<eng::Texture>("sheet", 100, 50);
  eng::GameObject* go = e->CreateObject("sprite");
  auto* s = go->AddComponent<eng::SpriteRenderer>();
  // The right half of the sheet, 50x50 pixels at 100 per unit: half a unit wide.
  s->sprite = eng::Sprite::Create(tex, {50, 0, 50, 50}, {0.5f, 0.5f}, 100);
  s->color = {1, 0, 0, 1};
  s->flipX = true;
  go->transform().SetLocalEulerAngles({0, 180, 0});  // sprites show from behind too
  const RenderPass& p = Build();
  ASSERT_EQ(p.triangleCount(), 2u);
  for (const RenderVertex& v : p.vertices) {
    EXPECT_TRUE(std::fabs(v.x - 75) < 1e-3 || std::fabs(v.x - 125) < 1e-3) << v.x;
    EXPECT_GE(v.u, 0.5f - 1e-5f);
    // Turned and flipped: the sheet's right edge is on the right again.
    EXPECT_NEAR(v.u, v.x > 100 ? 1.0f : 0.5f, 1e-5);
    EXPECT_EQ(v.r, 255);
    EXPECT_EQ(v.g, 0);
  }
}

TEST_F(RenderFixture, TextIsRasterisedOnceWhileItStaysTheSame) {
  auto service = std::make_shared<testing_support::FakeTextService>();
  eng::log::SetCapture(true);
  eng::log::ClearCaptured();
  eng::GameObject* go = e->CreateObject("label");
  auto* t = go->AddComponent<eng::TextMesh>();
  t->text = "120";
  t->fontSize = 20;
  t->characterSize = 0.5f;  // one line is 1 world unit: 100 pixels on screen
  t->anchor = eng::TextAnchor::MiddleCenter;

  // Without a service: nothing drawn, one warning however many frames.
  Build();
  EXPECT_EQ(Build().triangleCount(), 0u);
  std::string lines = eng::log::Captured();
  eng::log::SetCapture(false);
  size_t first = lines.find("no text service");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(lines.find("no text service", first + 1), std::string::npos);

  e->render().SetTextService(service);
  const RenderPass& p = Build();
  ASSERT_EQ(p.triangleCount(), 2u);
  EXPECT_EQ(service->rasterized, 1);
  // Rasterised at its size on screen; centred on the object.
  EXPECT_GE(service->lastStyle.pixelSize, 100);
  EXPECT_LE(service->lastStyle.pixelSize, 106);
  float x0 = p.vertices[0].x, x1 = x0;
  for (const RenderVertex& v : p.vertices) x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
  EXPECT_NEAR((x0 + x1) / 2, 100, 1e-3);
  EXPECT_NEAR(x1 - x0, 150, 1);  // three characters of half a line each

  auto* twin = e->CreateObject("twin")->AddComponent<eng::TextMesh>();
  twin->text = "120";
  twin->fontSize = 20;
  twin->characterSize = 0.5f;
  for (int i = 0; i < 3; ++i) e.Step();
  Build();
  EXPECT_EQ(service->rasterized, 1);
  EXPECT_EQ(twin->texture(), t->texture());

  t->text = "121";
  Build();
  EXPECT_EQ(service->rasterized, 2);
  t->text = "120";  // still cached for the twin
  Build();
  EXPECT_EQ(service->rasterized, 2);
  // A small zoom (a score pulse) keeps the raster.
  go->transform().SetLocalScale({1.05f, 1.05f, 1});
  Build();
  go->transform().SetLocalScale({0.9f, 0.9f, 1});
  Build();
  EXPECT_EQ(service->rasterized, 2);
}

TEST_F(RenderFixture, ParticlesAreBornMoveAndDie) {
  eng::GameObject* go = e->CreateObject("sparks");
  auto* ps = go->AddComponent<eng::ParticleSystem>();
  EXPECT_TRUE(ps->isPlaying());
  ps->Stop(true);
  ps->loop = false;
  ps->duration = 1;
  ps->rateOverTime = 0;
  ps->bursts = {{0, 5}};
  ps->startLifetime = 0.5f;
  ps->startSize = 0.1f;
  ps->startSpeed = 1;
  ps->Play();
  ps->Simulate(0.1f);
  EXPECT_EQ(ps->particleCount(), 5);
  EXPECT_EQ(Build().triangleCount(), 10u);
  ps->Simulate(0.5f);
  EXPECT_EQ(ps->particleCount(), 0);
  ps->Simulate(0.5f);  // the cycle ends with nothing alive
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(Build().triangleCount(), 0u);
}

}  // namespace
