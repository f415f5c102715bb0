#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>
#include <vector>

#include "card_test_support.h"
#include "engine/core/log.h"
#include "engine/render/renderers.h"

namespace {

using cards::Card;
using cards_test::Deck;
using eng::Vec2;
using eng::Vec3;

const eng::Mesh* MeshOf(Card* c) {
  auto* f = c->gameObject()->GetComponent<eng::MeshFilter>();
  return f ? f->mesh.get() : nullptr;
}

// The card of the test deck: half sizes W 1.25, H 1.75, corners of radius 0.25
// rounded about the inner face corners (±1, ±1.5).
constexpr float kW = 1.25f, kH = 1.75f, kInnerW = 1, kInnerH = 1.5f, kRadius = 0.25f;

// The first vertex printed on the paper (z = -0.01): the paper itself comes first.
int FirstPrinted(const eng::Mesh& m) {
  for (size_t i = 0; i < m.vertices.size(); ++i)
    if (m.vertices[i].z == -0.01f) return int(i);
  return -1;
}

Vec3 QuadCentre(const eng::Mesh& m, int first) {
  return (m.vertices[size_t(first)] + m.vertices[size_t(first) + 2]) * 0.5f;
}

// What is printed on the paper (the quads at z = -0.01), told apart by size.
struct Print {
  int pips = 0, texts = 0, symbols = 0, pictureHalves = 0, other = 0;
  bool operator==(const Print&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Print& p) {
  return os << p.pips << " pips, " << p.texts << " texts, " << p.symbols << " symbols, " << p.pictureHalves
            << " picture halves, " << p.other << " other";
}
Print PrintOf(const eng::Mesh& m) {
  Print p;
  for (size_t i = 0; i + 3 < m.vertices.size();) {
    if (m.vertices[i].z != -0.01f) {
      ++i;
      continue;
    }
    const Vec3 half = (m.vertices[i + 1] - m.vertices[i + 3]) * 0.5f;  // top right minus bottom left
    auto is = [&](float hx, float hy) { return std::fabs(half.x - hx) < 1e-5f && std::fabs(half.y - hy) < 1e-5f; };
    if (is(0.25f, 0.25f) || is(0.625f, 0.625f))
      ++p.pips;
    else if (is(0.175f, 0.175f))
      ++p.texts;
    else if (is(0.125f, 0.125f))
      ++p.symbols;
    else if (is(kInnerW, kInnerH / 2))
      ++p.pictureHalves;
    else
      ++p.other;
    i += 4;
  }
  return p;
}

// Triangles of the paper (z = 0) that face one way: the front is seen from -z,
// where its triangles run clockwise; the back is seen from +z.
std::vector<std::array<Vec3, 3>> PaperTriangles(const eng::Mesh& m, bool front) {
  std::vector<std::array<Vec3, 3>> out;
  for (const auto& sub : m.subMeshes)
    for (size_t i = 0; i + 2 < sub.size(); i += 3) {
      const std::array<Vec3, 3> t{m.vertices[size_t(sub[i])], m.vertices[size_t(sub[i + 1])],
                                  m.vertices[size_t(sub[i + 2])]};
      if (t[0].z != 0 || t[1].z != 0 || t[2].z != 0) continue;
      const float cross = (t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[2].x - t[0].x) * (t[1].y - t[0].y);
      if ((cross < 0) == front) out.push_back(t);
    }
  return out;
}

bool Inside(const std::array<Vec3, 3>& t, float x, float y) {
  auto side = [&](const Vec3& a, const Vec3& b) { return (b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y); };
  const float d0 = side(t[0], t[1]), d1 = side(t[1], t[2]), d2 = side(t[2], t[0]);
  return (d0 < 0 && d1 < 0 && d2 < 0) || (d0 > 0 && d1 > 0 && d2 > 0);
}

// Over a grid of points across and around the card: every point of the card's
// outline is covered by exactly one triangle, every point outside by none. Points
// between a corner's polygon and its arc (the facets) are not judged: a corner
// of `segments` straight pieces reaches out to the arc only at its points.
void ExpectCoversTheCardOnce(const std::vector<std::array<Vec3, 3>>& tris, int segments, const char* side) {
  const float apothem = kRadius * std::cos(eng::kPi / 4 / float(segments));
  int judged = 0;
  for (float x = -1.4f; x < 1.4f; x += 0.0613f)
    for (float y = -1.9f; y < 1.9f; y += 0.0571f) {
      const float dx = std::fabs(x) - kInnerW, dy = std::fabs(y) - kInnerH;
      int expected;
      if (std::fabs(x) > kW || std::fabs(y) > kH) {
        expected = 0;
      } else if (dx <= 0 || dy <= 0 || segments == 0) {
        expected = 1;  // the bands and the centre, or a square corner
      } else {
        const float d = std::sqrt(dx * dx + dy * dy);
        if (d > apothem && d < kRadius + 1e-3f) continue;
        expected = d <= apothem ? 1 : 0;
      }
      int hits = 0;
      for (const auto& t : tris) hits += Inside(t, x, y) ? 1 : 0;
      EXPECT_EQ(hits, expected) << side << " at (" << x << ", " << y << ")";
      ++judged;
    }
  EXPECT_GT(judged, 2000);
}

TEST(CardMesh, PaperCoversTheRoundedCardOnceFromEachSide) {
  // Smooth s rounds a corner with s + 1 straight pieces; 0 leaves the front square
  // while the back still cuts each corner with one diagonal.
  struct Case {
    int smooth;
    bool twoSided;
  } const cases[] = {{0, false}, {0, true}, {1, true}, {2, false}, {2, true}, {5, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "smooth " << c.smooth << (c.twoSided ? " two-sided" : " one-sided"));
    Deck d;
    d.stock->Smooth = c.smooth;
    d.stock->TwoSided = c.twoSided;
    Card* card = d.MakeCard("A", "Heart", 0);
    card->Rebuild();
    const eng::Mesh* m = MeshOf(card);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->uv.size(), m->vertices.size());
    EXPECT_EQ(m->colors.size(), m->vertices.size());
    ExpectCoversTheCardOnce(PaperTriangles(*m, true), c.smooth == 0 ? 0 : c.smooth + 1, "front");
    const auto back = PaperTriangles(*m, false);
    if (c.twoSided)
      ExpectCoversTheCardOnce(back, c.smooth + 1, "back");
    else
      EXPECT_TRUE(back.empty());
  }
}

TEST(CardMesh, RoundedCornerArcPointsSitAtEvenAngles) {
  Deck d;  // Smooth 2: points at 30 and 60 degrees between the corner's two ends
  Card* card = d.MakeCard("A", "Heart", 0);
  card->Rebuild();
  const eng::Mesh& m = *MeshOf(card);
  // The top-left corner fan follows the five paper quads: v0, v1, v2, then the arc.
  const Vec3 v0{-1, 1.5f, 0};
  for (int k = 0; k < 2; ++k) {
    const float theta = (k + 1) * eng::kPi / 6;
    const Vec3 p = m.vertices[size_t(20 + 3 + k)];
    EXPECT_NEAR(p.x, v0.x - 0.25f * std::cos(theta), 1e-5f);
    EXPECT_NEAR(p.y, v0.y + 0.25f * std::sin(theta), 1e-5f);
  }
}

TEST(CardMesh, PipPositionsOfATenAndTheAce) {
  Deck d;
  Card* ten = d.MakeCard("10", "Heart", 10);
  ten->Rebuild();
  const eng::Mesh& m = *MeshOf(ten);
  const Vec2 want[] = {{-0.5f, 1.2f}, {0.5f, 1.2f}, {-0.5f, 0.3f}, {0.5f, 0.3f},   {-0.5f, -0.3f},
                       {0.5f, -0.3f}, {-0.5f, -1.2f}, {0.5f, -1.2f}, {0, 0.75f}, {0, -0.75f}};
  const int first = FirstPrinted(m);
  for (int i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    const Vec3 c = QuadCentre(m, first + 4 * i);
    EXPECT_NEAR(c.x, want[i].x, 1e-5f);
    EXPECT_NEAR(c.y, want[i].y, 1e-5f);
    EXPECT_FLOAT_EQ(c.z, -0.01f);
    EXPECT_NEAR(m.vertices[size_t(first + 4 * i + 1)].x - c.x, 0.25f, 1e-5f);  // half size
  }
  // Next come the corner texts, not an eleventh pip.
  EXPECT_NEAR(QuadCentre(m, first + 40).x, -(1.25f - (0.25f + 0.175f) / 2), 1e-5f);

  Card* ace = d.MakeCard("A", "Spade", 1);
  ace->Rebuild();
  const eng::Mesh& a = *MeshOf(ace);
  const Vec3 c = QuadCentre(a, first);
  EXPECT_NEAR(c.x, 0, 1e-6f);
  EXPECT_NEAR(c.y, 0, 1e-6f);
  EXPECT_NEAR(a.vertices[size_t(first + 1)].x, 0.625f, 1e-6f);
}

TEST(CardMesh, CornerIndicesAreTintedAndPipsAreNot) {
  Deck d;
  Card* card = d.MakeCard("A", "Heart", 1);
  card->Rebuild();
  const eng::Mesh& m = *MeshOf(card);
  const int pip = FirstPrinted(m), text = pip + 4, symbol = text + 8;
  EXPECT_EQ(m.colors[size_t(pip)], eng::Color::White());
  EXPECT_EQ(m.colors[size_t(text)], eng::Color(1, 0, 0, 1));
  EXPECT_EQ(m.colors[size_t(symbol + 7)], eng::Color(1, 0, 0, 1));
  // The symbol sits under its text with a gap of 1/24.
  EXPECT_NEAR(QuadCentre(m, text).y - QuadCentre(m, symbol).y, 0.175f + 1.0f / 24 + 0.125f, 1e-5f);
  EXPECT_EQ(Card::GetSymbolColor("Diamond"), eng::Color(1, 0, 0, 1));
  EXPECT_EQ(Card::GetSymbolColor("Club"), eng::Color(0, 0, 0, 1));
}

TEST(CardMesh, CourtPictureIsAHalfAndTheSameHalfTurned) {
  Deck d;
  Card* king = d.MakeCard("K", "Heart", 5, "H-King");  // the pattern is ignored
  king->Rebuild();
  const eng::Mesh& m = *MeshOf(king);
  const cards::CardShape& s = *d.Shape("H-King");
  const int up = FirstPrinted(m), down = up + 4;
  EXPECT_EQ(m.vertices[size_t(up)], Vec3(-1, 1.5f, -0.01f));
  EXPECT_EQ(m.vertices[size_t(up + 2)], Vec3(1, 0, -0.01f));
  EXPECT_EQ(m.uv[size_t(up)], s.UV0());
  EXPECT_EQ(m.uv[size_t(up + 2)], s.UV2());
  EXPECT_EQ(m.vertices[size_t(down)], Vec3(-1, 0, -0.01f));
  EXPECT_EQ(m.vertices[size_t(down + 2)], Vec3(1, -1.5f, -0.01f));
  EXPECT_EQ(m.uv[size_t(down)], s.UV2());
  EXPECT_EQ(m.uv[size_t(down + 2)], s.UV0());
  // Picture, texts and symbols; no pips.
  EXPECT_EQ(PrintOf(m), (Print{0, 2, 2, 2, 0}));

  king->Definition->FullImage = true;
  king->Rebuild();
  const eng::Mesh& full = *MeshOf(king);
  EXPECT_EQ(full.vertices[size_t(up + 2)], Vec3(1, -1.5f, 0));
  EXPECT_EQ(PrintOf(full), (Print{0, 2, 2, 0, 0}));  // the whole picture lies on the paper
}

TEST(CardMesh, OneTextureGivesOneSubMeshAndCardsShareTheMaterial) {
  Deck d;
  Card* a = d.MakeCard("A", "Heart", 1);
  Card* b = d.MakeCard("K", "Spade", 0, "H-King");
  a->Rebuild();
  b->Rebuild();
  auto* ra = a->gameObject()->GetComponent<eng::MeshRenderer>();
  auto* rb = b->gameObject()->GetComponent<eng::MeshRenderer>();
  EXPECT_EQ(MeshOf(a)->subMeshCount(), 1);
  ASSERT_EQ(ra->materials.size(), 1u);
  ASSERT_EQ(rb->materials.size(), 1u);
  EXPECT_EQ(ra->materials[0], rb->materials[0]);
  EXPECT_EQ(ra->materials[0], Card::LastMat);
  EXPECT_NE(ra->materials[0], d.stock->DefaultMaterial);  // a copy carrying the texture
  EXPECT_EQ(ra->materials[0]->mainTexture, d.texture);
}

TEST(CardMesh, SecondTextureGetsItsOwnSubMeshWithOffsetIndices) {
  Deck d;
  auto other = std::make_shared<eng::Texture>("symbols", 8, 8);
  d.Shape("Heart")->Image = other;
  Card* ace = d.MakeCard("A", "Heart", 1);
  ace->Rebuild();
  const eng::Mesh& m = *MeshOf(ace);
  auto* r = ace->gameObject()->GetComponent<eng::MeshRenderer>();
  ASSERT_EQ(m.subMeshCount(), 2);
  ASSERT_EQ(r->materials.size(), 2u);
  EXPECT_EQ(r->materials[0]->mainTexture, d.texture);  // the paper's comes first
  EXPECT_EQ(r->materials[1]->mainTexture, other);
  // Sub-mesh 1 holds the pip and both corner symbols, after all of sub-mesh 0.
  const int firstSymbolVertex = int(m.vertices.size()) - 12;
  EXPECT_EQ(m.subMeshes[1].size(), 18u);
  for (int i : m.subMeshes[1]) {
    EXPECT_GE(i, firstSymbolVertex);
    EXPECT_LT(i, int(m.vertices.size()));
  }
  for (int i : m.subMeshes[0]) EXPECT_LT(i, firstSymbolVertex);
}

TEST(CardMesh, EachMessageAndItsCondition) {
  struct Case {
    const char* name;
    void (*setup)(Deck&, Card*&);
    const char* message;  // empty: nothing logged
    bool built;
    Print print;  // when built
    bool back;
  } const cases[] = {
      {"no definition", [](Deck&, Card*& c) { c->Definition.reset(); }, "The card definition is not valid.", false,
       {}, false},
      {"no material", [](Deck& d, Card*&) { d.stock->DefaultMaterial.reset(); },
       "The card definition is not valid.", false, {}, false},
      {"paper missing", [](Deck& d, Card*&) { d.stock->Paper = "Nope"; },
       "Paper does not exist in atlas = Atlas::Nope", false, {}, false},
      {"symbol missing", [](Deck&, Card*& c) { c->Definition->Symbol = "Star"; },
       "Symbol shape 'Star' is not defined in atlas.", true, {0, 2, 0, 0, 0}, true},
      {"pattern 11", [](Deck&, Card*& c) { c->Definition->Pattern = 11; }, "Pattern value '11' is not valid.", true,
       {0, 2, 2, 0, 0}, true},
      {"pattern -1", [](Deck&, Card*& c) { c->Definition->Pattern = -1; }, "Pattern value '-1' is not valid.", true,
       {0, 2, 2, 0, 0}, true},
      {"text missing", [](Deck&, Card*& c) { c->Definition->Text = "Z"; }, "Text shape 'Z' is not defined in atlas.",
       true, {10, 0, 2, 0, 0}, true},
      {"picture missing falls back to pips", [](Deck&, Card*& c) { c->Definition->Image = "X-King"; }, "", true,
       {10, 2, 2, 0, 0}, true},
      {"back missing shows the front only", [](Deck& d, Card*&) { d.stock->Back = "Gone"; }, "", true,
       {10, 2, 2, 0, 0}, false},
  };
  eng::log::SetCapture(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Deck d;
    Card* card = d.MakeCard("10", "Heart", 10);
    c.setup(d, card);
    eng::log::ClearCaptured();
    card->Rebuild();
    const std::string log = eng::log::Captured();
    if (*c.message) {
      EXPECT_NE(log.find(c.message), std::string::npos) << log;
    } else {
      EXPECT_EQ(log, "");
    }
    const eng::Mesh* m = MeshOf(card);
    EXPECT_EQ(m != nullptr, c.built);
    if (m && c.built) {
      EXPECT_EQ(PrintOf(*m), c.print);
      EXPECT_EQ(!PaperTriangles(*m, false).empty(), c.back);
    }
  }
  eng::log::SetCapture(false);
}

TEST(CardMesh, FirstFrameBuildsOnceEvenWhenInvalid) {
  Deck d;
  Card* card = d.MakeCard("A", "Heart", 1);
  card->Definition.reset();
  eng::log::SetCapture(true);
  eng::log::ClearCaptured();
  d.te.Step(0.02, 3);
  const std::string log = eng::log::Captured();
  eng::log::SetCapture(false);
  EXPECT_TRUE(card->built());
  const std::string msg = "The card definition is not valid.";
  ASSERT_NE(log.find(msg), std::string::npos);
  EXPECT_EQ(log.find(msg, log.find(msg) + 1), std::string::npos);

  // A failed build keeps the mesh of the last good one.
  Card* good = d.MakeCard("A", "Heart", 1);
  good->Rebuild();
  const eng::Mesh* before = MeshOf(good);
  good->Definition->Stock = nullptr;
  good->Rebuild();
  EXPECT_EQ(MeshOf(good), before);
}

TEST(CardFly, LiftsAndTurnsOnTheWayAndRestsOnTheTarget) {
  Deck d;
  Card* card = d.MakeCard("A", "Heart", 1);
  d.te.Step(0.05);
  const Vec3 source{0, 0, 0}, target{4, 2, -1};
  card->SetFlyTarget(source, target, 0.5f);
  struct Sample {
    int frames;  // of 0.05 s after the start
    Vec3 position;
    float yAngle;
    bool flying;
  } const samples[] = {
      {2, {0.8f, 0.4f, -0.2f + 2 * std::sin(-3.14f * 0.2f)}, -180, true},  // still face down
      {5, {2, 1, -0.5f + 2 * std::sin(-3.14f * 0.5f)}, -160, true},        // midway: about 2 nearer
      {11, target, 0, false},
  };
  int done = 0;
  for (const Sample& s : samples) {
    SCOPED_TRACE(s.frames);
    d.te.Step(0.05, s.frames - done);
    done = s.frames;
    const Vec3 p = card->transform().position();
    EXPECT_NEAR(p.x, s.position.x, 1e-3f);
    EXPECT_NEAR(p.y, s.position.y, 1e-3f);
    EXPECT_NEAR(p.z, s.position.z, 1e-3f);
    EXPECT_LT(eng::Quat::Angle(card->transform().rotation(), eng::Quat::Euler(0, s.yAngle, 0)), 0.05f);
    EXPECT_EQ(card->flying(), s.flying);
  }
  EXPECT_EQ(card->transform().position(), target);
}

}  // namespace
