// The decorative background motions: a drifting object wrapping round the area,
// and the endless strip of mirrored tiles with its recycling.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/renderers.h"
#include "layout/move_inside_bounds.h"
#include "layout/parallax_zel.h"
#include "support/test_engine.h"

namespace {

// An area `width` wide and 6 high, centred on the origin, whose collider is half
// that wide under an x scale of 2 (the area is measured in the world).
struct BackgroundScene {
  testing_support::TestEngine t;
  explicit BackgroundScene(float width = 10) {
    eng::GameObject* area = t->CreateObject("GameBgrBounds");
    auto* box = area->AddComponent<eng::BoxCollider2D>();
    box->size = {width / 2, 6};
    area->transform().SetLocalScale({2, 1, 1});
  }
  eng::GameObject* Picture(const char* name, float width, eng::GameObject* parent = nullptr) {
    eng::GameObject* o = t->CreateObject(name, parent);
    o->AddComponent<eng::MeshFilter>()->mesh = eng::Mesh::Quad(width, 1);
    o->AddComponent<eng::MeshRenderer>()->SetMaterial(std::make_shared<eng::Material>());
    return o;
  }
  // Runs the components' first activation without a physics step; the tests call
  // the steps themselves.
  void Activate() { t.Step(0.001); }
};

TEST(MoveInsideBounds, WrapsOnlyOnceWhollyOutsideAndReappearsWhollyOutsideTheOtherEdge) {
  // Area edges at -5 and 5; the object is 2 wide, so the limits are -6 and 6.
  struct Case {
    const char* what;
    float startX, speedX;
    int steps;
    float expectedX;
  } cases[] = {
      {"left, right edge just at the area's edge", -5.5f, -0.25f, 2, -6.0f},
      {"left, one step further", -5.5f, -0.25f, 3, 6.0f},
      {"right, left edge just at the area's edge", 5.5f, 0.25f, 2, 6.0f},
      {"right, one step further", 5.5f, 0.25f, 3, -6.0f},
      {"moving right from beyond the left edge", -9.0f, 0.5f, 1, -8.5f},
      {"moving left from beyond the right edge", 9.0f, -0.5f, 1, 8.5f},
  };
  for (const Case& c : cases) {
    BackgroundScene s;
    eng::GameObject* o = s.Picture("Cloud", 2);
    o->transform().SetPosition({c.startX, 1, 3});
    auto* m = o->AddComponent<layout::MoveInsideBounds>();
    m->speed = {c.speedX, 0, 0};
    s.Activate();
    for (int i = 0; i < c.steps; ++i) m->FixedUpdate();
    const eng::Vec3 p = o->transform().position();
    EXPECT_FLOAT_EQ(p.x, c.expectedX) << c.what;
    EXPECT_FLOAT_EQ(p.y, 1) << c.what;
    EXPECT_FLOAT_EQ(p.z, 3) << c.what;
  }
}

TEST(MoveInsideBounds, WithoutHorizontalSpeedNeverWraps) {
  BackgroundScene s;
  eng::GameObject* o = s.Picture("Leaf", 1);
  o->transform().SetPosition({-40, 0, 0});
  auto* m = o->AddComponent<layout::MoveInsideBounds>();
  m->speed = {0, 0.1f, 0};
  s.Activate();
  for (int i = 0; i < 100; ++i) m->FixedUpdate();
  EXPECT_FLOAT_EQ(o->transform().position().x, -40);
  EXPECT_NEAR(o->transform().position().y, 10, 1e-4);
  // The limits still follow the area, vertically for information only.
  EXPECT_FLOAT_EQ(m->minX, -5.5f);
  EXPECT_FLOAT_EQ(m->maxY, 3);
}

TEST(MoveInsideBounds, WithoutAnAreaStillDrifts) {
  testing_support::TestEngine t;
  eng::GameObject* o = t->CreateObject("Cloud");
  auto* m = o->AddComponent<layout::MoveInsideBounds>();
  m->speed = {-1, 0, 0};
  t.Step(0.001);
  for (int i = 0; i < 50; ++i) m->FixedUpdate();
  EXPECT_FLOAT_EQ(o->transform().position().x, -50);
}

// The tiles of a strip sorted left to right, with their bounds.
std::vector<eng::Bounds> SortedTiles(const layout::ParallaxZel& strip) {
  std::vector<eng::Bounds> out;
  for (const auto& t : strip.bgrQueue) out.push_back(t->GetComponent<eng::Renderer>()->bounds());
  std::sort(out.begin(), out.end(), [](const eng::Bounds& a, const eng::Bounds& b) { return a.center.x < b.center.x; });
  return out;
}

void ExpectSeamless(const layout::ParallaxZel& strip, const char* what) {
  const std::vector<eng::Bounds> tiles = SortedTiles(strip);
  for (size_t i = 1; i < tiles.size(); ++i)
    ASSERT_NEAR(tiles[i].min().x, tiles[i - 1].max().x, 1e-3) << what << ": gap or overlap before tile " << i;
  // Mirrored in pairs: neighbours always face each other, also across the join
  // where recycled tiles went.
  std::vector<const eng::GameObject*> byX;
  for (const auto& t : strip.bgrQueue) byX.push_back(t.get());
  std::sort(byX.begin(), byX.end(), [](const eng::GameObject* a, const eng::GameObject* b) {
    return a->transform().position().x < b->transform().position().x;
  });
  for (size_t i = 1; i < byX.size(); ++i)
    ASSERT_LT(byX[i]->transform().localScale().x * byX[i - 1]->transform().localScale().x, 0)
        << what << ": tiles " << i - 1 << " and " << i << " are not mirrored";
}

struct Strip {
  BackgroundScene s;
  eng::GameObject* layer;
  layout::ParallaxZel* zel;
  Strip(float areaWidth, float tileWidth) : s(areaWidth) {
    layer = s.t->CreateObject("Clouds");
    s.Picture("1", tileWidth, layer)->transform().SetLocalPosition({7, 2, 1});
    zel = layer->AddComponent<layout::ParallaxZel>();
    s.Activate();
  }
};

TEST(ParallaxZel, BuildsAnEvenMirroredStripFromTheStartLine) {
  struct Case {
    float areaWidth, tileWidth;
    size_t tiles;
  } cases[] = {
      // 15 tiles reach 60 units (six area widths); one more makes the count even.
      {10, 4, 16},
      {10, 10, 6},
      // A tile wider than the area: still even.
      {10, 25, 4},
      // Tiny tiles stop at the build limit, never past 32.
      {10, 0.1f, 30},
  };
  for (const Case& c : cases) {
    Strip st(c.areaWidth, c.tileWidth);
    const std::string what = "area " + std::to_string(c.areaWidth) + ", tile " + std::to_string(c.tileWidth);
    EXPECT_EQ(st.zel->bgrQueue.size(), c.tiles) << what;
    EXPECT_LE(st.zel->bgrQueue.size(), 32u) << what;
    ExpectSeamless(*st.zel, what.c_str());
    // The first tile stands on the start line, three area widths left of the
    // area's left edge, at its own height and depth.
    const eng::Vec3 first = st.zel->bgrQueue.front()->transform().position();
    EXPECT_FLOAT_EQ(first.x, -c.areaWidth / 2 - 3 * c.areaWidth) << what;
    EXPECT_FLOAT_EQ(first.y, 2) << what;
    EXPECT_FLOAT_EQ(first.z, 1) << what;
    EXPECT_NEAR(st.zel->maxX - st.zel->minX, c.tileWidth * float(c.tiles), 1e-3) << what;
    for (const auto& t : st.zel->bgrQueue) EXPECT_EQ(t->parent(), st.layer) << what;
  }
}

TEST(ParallaxZel, TilesThatDriftOffTheLeftEndGoToTheRightEnd) {
  // 16 tiles of 4 from -37 to 27; the start line is at -35.
  struct Case {
    const char* what;
    float drift;
    int recycled;
  } cases[] = {
      {"first tile still reaching the start line", 2.0f, 0},
      {"first tile past it", 2.5f, 1},
      // A jump of the layer (a long frame) takes two at once; they must not land
      // on the same spot.
      {"two tiles past it", 6.5f, 2},
  };
  for (const Case& c : cases) {
    Strip st(10, 4);
    const float rightEnd = st.zel->maxX;
    st.layer->transform().SetPosition({-c.drift, 0, 0});
    st.zel->FixedUpdate();
    const std::vector<eng::Bounds> tiles = SortedTiles(*st.zel);
    ASSERT_EQ(tiles.size(), 16u) << c.what;
    EXPECT_NEAR(tiles.back().max().x, rightEnd - c.drift + 4.0f * float(c.recycled), 1e-3) << c.what;
    EXPECT_GE(tiles.front().max().x, -35) << c.what;
    ExpectSeamless(*st.zel, c.what);
  }
}

TEST(ParallaxZel, KeepsTheAreaCoveredWhileItsLayerDrifts) {
  Strip st(10, 4);
  for (int step = 0; step < 500; ++step) {
    st.layer->transform().Translate({-0.2f, 0, 0});
    st.zel->FixedUpdate();
    const std::vector<eng::Bounds> tiles = SortedTiles(*st.zel);
    ASSERT_LE(tiles.front().min().x, -5) << "step " << step;
    ASSERT_GE(tiles.back().max().x, 5) << "step " << step;
  }
  ExpectSeamless(*st.zel, "after 100 units of drift");
}

TEST(ParallaxZel, WithoutATileOrAnAreaBuildsNothing) {
  {
    BackgroundScene s;
    auto* zel = s.t->CreateObject("Empty")->AddComponent<layout::ParallaxZel>();
    s.Activate();
    EXPECT_TRUE(zel->bgrQueue.empty());
  }
  testing_support::TestEngine t;
  eng::GameObject* layer = t->CreateObject("Layer");
  eng::GameObject* tile = t->CreateObject("1", layer);
  tile->AddComponent<eng::MeshFilter>()->mesh = eng::Mesh::Quad(4, 1);
  tile->AddComponent<eng::MeshRenderer>();
  auto* zel = layer->AddComponent<layout::ParallaxZel>();
  t.Step(0.001);
  zel->FixedUpdate();
  EXPECT_TRUE(zel->bgrQueue.empty());
  EXPECT_EQ(layer->children().size(), 1u);
}

}  // namespace
