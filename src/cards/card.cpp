/*
 * Gathers quads and corner fans into one list per texture, then hands them over as a single mesh.
 * Update calls TryBuild, which runs Rebuild once; Rebuild checks the definition, lets the stock
 * clamp its values, then adds paper, centre, corner marks and back, with GetMesh picking the
 * sub-mesh for each texture. SetupMesh joins the lists and puts them on the object's filter and
 * renderer. Later edits to the definition show only after a direct call to Rebuild. Motion is
 * separate: SetFlyTarget records a flight and FlyStep plays it from Update.
 */
#include "cards/card.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/renderers.h"

namespace cards {

using eng::Color;
using eng::Vec2;
using eng::Vec3;

// The index is the pip count. Entry 3 is 8322 = 8192 + 128 + 2, so bits 13, 7 and 1: bottom,
// centre and top of the middle column.
const std::array<uint32_t, 11> Card::patternBits = {
    0, 128, 8194, 8322, 20485, 20613, 20805, 20821, 21845, 23213, 121389,
};

const std::array<Vec2, 17> Card::patternPos = {{
    {0.25f, 0.1f}, {0.5f, 0.1f}, {0.75f, 0.1f},    // top row
    {0.25f, 0.4f}, {0.5f, 0.3f}, {0.75f, 0.4f},    //
    {0.25f, 0.5f}, {0.5f, 0.5f}, {0.75f, 0.5f},    // middle row
    {0.25f, 0.6f}, {0.5f, 0.7f}, {0.75f, 0.6f},    //
    {0.25f, 0.9f}, {0.5f, 0.9f}, {0.75f, 0.9f},    // bottom row
    {0.5f, 0.25f}, {0.5f, 0.75f},                   // the ten's extra pair
}};

eng::MaterialPtr Card::LastMat;

// Cards already built keep their material through their renderer; the next build clones a new one.
void Card::ResetClassState() {
  LastMat.reset();
}

namespace {
constexpr Color kWhite = Color::White();
constexpr float kFaceZ = -0.01f;  // printed items sit just in front of the paper
constexpr float kHalfPi = 1.5707964f;
// Half extents, as Square expects: an index quad is 0.35 units wide and high.
constexpr float kIndexHalf = 0.175f;
constexpr float kCornerSymbolHalf = 0.125f;
constexpr float kIndexGap = 0.041666668f;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

// ---------------------------------------------------------------- mesh data

void Card::SubMesh::AddVertex(Vec3 v, Vec2 uv, Color color) {
  // The three lists grow together, so entry i of each describes the same vertex.
  VertexList.push_back(v);
  TexCoords.push_back(uv);
  Colors.push_back(color);
}

// Indices are local to this sub-mesh; SetupMesh shifts them when the lists are joined.
void Card::SubMesh::AddTriangle(int a, int b, int c) {
  IndexList.push_back(a);
  IndexList.push_back(b);
  IndexList.push_back(c);
}

// Both lists grow by one here, which keeps material k paired with sub-mesh k. The returned
// reference holds only until the next call, since the list may move.
Card::SubMesh& Card::CardMesh::NewSubMesh(eng::MaterialPtr mat) {
  Materials.push_back(std::move(mat));
  MeshList.emplace_back();
  return MeshList.back();
}

// This and the next two walk the sub-meshes in the same order, so positions, coordinates and
// colours stay aligned and SetupMesh can find each sub-mesh by a running offset.
std::vector<Vec3> Card::CardMesh::GetCombinedVertices() const {
  std::vector<Vec3> out;
  for (const SubMesh& m : MeshList) out.insert(out.end(), m.VertexList.begin(), m.VertexList.end());
  return out;
}

std::vector<Vec2> Card::CardMesh::GetCombinedTexCoords() const {
  std::vector<Vec2> out;
  for (const SubMesh& m : MeshList) out.insert(out.end(), m.TexCoords.begin(), m.TexCoords.end());
  return out;
}

std::vector<Color> Card::CardMesh::GetCombinedColors() const {
  std::vector<Color> out;
  for (const SubMesh& m : MeshList) out.insert(out.end(), m.Colors.begin(), m.Colors.end());
  return out;
}

// ---------------------------------------------------------------- queries

bool Card::IsValid() const {
  // Rebuild and its helpers use the atlas, stock and default material without further null checks,
  // so all of them are tested here.
  if (!Definition) return false;
  CardStock* stock = Definition->Stock.get();
  return Definition->Atlas && stock && stock->DefaultMaterial;
}

// Ids are compared exactly; any other id, an empty one included, gives black.
Color Card::GetSymbolColor(const std::string& shape) {
  if (shape == "Heart" || shape == "Diamond") return {1, 0, 0, 1};
  return {0, 0, 0, 1};
}

CardAtlas* Card::Atlas() const { return Definition ? Definition->Atlas.get() : nullptr; }
CardStock* Card::Stock() const { return Definition ? Definition->Stock.get() : nullptr; }

Vec2 Card::UV(const CardShape& shape, float tu, float tv) {
  return {shape.Min.x + Clamp01(tu) * (shape.Max.x - shape.Min.x),
          shape.Min.y + Clamp01(tv) * (shape.Max.y - shape.Min.y)};
}

// ---------------------------------------------------------------- primitives
// Quads list their corners top left, top right, bottom right, bottom left as seen
// from the front, which makes both triangles clockwise for the viewer.

void Card::Square(SubMesh& data, const CardShape& shape, Vec3 pos, Vec2 size, Color color) {
  // `size` is measured from the centre, so {0.25, 0.25} draws a quad 0.5 units wide. The vertex
  // count is taken before adding, as the base for this quad's indices.
  const int n = data.vertexCount();
  data.AddVertex({pos.x - size.x, pos.y + size.y, pos.z}, shape.UV0(), color);
  data.AddVertex({pos.x + size.x, pos.y + size.y, pos.z}, shape.UV1(), color);
  data.AddVertex({pos.x + size.x, pos.y - size.y, pos.z}, shape.UV2(), color);
  data.AddVertex({pos.x - size.x, pos.y - size.y, pos.z}, shape.UV3(), color);
  data.AddTriangle(n, n + 1, n + 2);
  data.AddTriangle(n, n + 2, n + 3);
}

void Card::Square4(SubMesh& data, const CardShape& shape, Vec3 v0, Vec3 v1, Vec3 v2, Vec3 v3, Color color,
                   bool vflip, bool hflip) {
  // Flips only reassign texture corners; positions and winding stay as the caller gave them.
  std::array<Vec2, 4> uv;
  if (!vflip && !hflip) uv = {shape.UV0(), shape.UV1(), shape.UV2(), shape.UV3()};
  else if (!vflip) uv = {shape.UV1(), shape.UV0(), shape.UV3(), shape.UV2()};  // mirrored left to right
  else if (!hflip) uv = {shape.UV3(), shape.UV2(), shape.UV1(), shape.UV0()};  // mirrored top to bottom
  else uv = {shape.UV2(), shape.UV3(), shape.UV0(), shape.UV1()};              // turned by 180 degrees
  const int n = data.vertexCount();
  data.AddVertex(v0, uv[0], color);
  data.AddVertex(v1, uv[1], color);
  data.AddVertex(v2, uv[2], color);
  data.AddVertex(v3, uv[3], color);
  data.AddTriangle(n, n + 1, n + 2);
  data.AddTriangle(n, n + 2, n + 3);
}

void Card::Square5(SubMesh& data, const CardShape& shape, Vec3 v0, Vec3 v1, Vec3 v2, Vec3 v3, Vec3 v4,
                   Color color, bool flip) {
  // Either way v0 and v3 both lie on the Min.x side of the shape, so v4, meant as the midpoint of
  // that edge, can take Min.x and the middle height regardless of `flip`.
  std::array<Vec2, 4> uv;
  if (flip) uv = {shape.UV0(), shape.UV1(), shape.UV2(), shape.UV3()};
  else uv = {shape.UV3(), shape.UV2(), shape.UV1(), shape.UV0()};
  const int n = data.vertexCount();
  data.AddVertex(v0, uv[0], color);
  data.AddVertex(v1, uv[1], color);
  data.AddVertex(v2, uv[2], color);
  data.AddVertex(v3, uv[3], color);
  data.AddVertex(v4, {shape.Min.x, (shape.Min.y + shape.Max.y) / 2}, color);
  // A fan around the split point, so the edge v3-v0 meets a neighbour split at v4.
  data.AddTriangle(n + 4, n, n + 1);
  data.AddTriangle(n + 4, n + 1, n + 2);
  data.AddTriangle(n + 4, n + 2, n + 3);
}

void Card::BuildCorner3(SubMesh& data, const CardShape& shape, Vec3 v0, Vec3 v1, Vec3 v2) const {
  // Fills a quarter ellipse around v0, from v1 to v2. Callers pass v1 and v2 in clockwise order
  // for whoever looks at that face; swapping them would turn the corner away.
  const int s = Stock()->Smooth;
  const int n = data.vertexCount();
  data.AddVertex(v0, {shape.Min.x, shape.Max.y}, kWhite);
  data.AddVertex(v1, {shape.Min.x, shape.Max.y}, kWhite);
  data.AddVertex(v2, {shape.Max.x, shape.Min.y}, kWhite);
  for (int k = 1; k <= s; ++k) {
    // Splits 90 degrees into s + 1 equal steps: s = 2 puts points at 30 and 60 degrees. The
    // texture coordinates follow the same sine and cosine, so they run smoothly from v1's to v2's.
    const float theta = kHalfPi / float(s + 1) * float(k);
    const float c = std::cos(theta), sn = std::sin(theta);
    data.AddVertex(v0 + (v1 - v0) * c + (v2 - v0) * sn, UV(shape, sn, c), kWhite);
  }
  // Arc points in order: v1, the intermediate points, v2.
  auto arc = [&](int i) { return i == 0 ? n + 1 : (i == s + 1 ? n + 2 : n + 2 + i); };
  // For s = 2 the triangles end on (n+1, n+3), (n+3, n+4) and (n+4, n+2), since the intermediate
  // points were added after v2.
  for (int i = 0; i <= s; ++i) data.AddTriangle(n, arc(i), arc(i + 1));
}

Card::SubMesh& Card::GetMesh(CardMesh& mesh, TextureTable& table, const CardShape& shape) const {
  // One sub-mesh per texture within a build: shapes on the same image append to the same lists.
  auto it = table.find(shape.Image.get());
  if (it != table.end()) return mesh.MeshList[it->second];
  const eng::MaterialPtr& def = Stock()->DefaultMaterial;
  eng::MaterialPtr mat;
  // Sharing needs the same texture and the same shader as this stock's default material; otherwise
  // a clone is made, so the stock's own material is never given a texture here.
  if (LastMat && LastMat->mainTexture == shape.Image && LastMat->shader == def->shader) {
    mat = LastMat;
  } else {
    mat = def->Clone();
    mat->mainTexture = shape.Image;
    LastMat = mat;
  }
  // The current size is the index the new entry is about to get, so this must precede NewSubMesh.
  table[shape.Image.get()] = mesh.MeshList.size();
  return mesh.NewSubMesh(std::move(mat));
}

// ---------------------------------------------------------------- building

void Card::TryBuild() {
  // The flag is set even when Rebuild gives up, so a bad definition is logged once and not on
  // every frame.
  if (m_built) return;
  Rebuild();
  m_built = true;
}

void Card::Rebuild() {
  // Each early return comes before SetupMesh and leaves any earlier mesh on the object as it was.
  if (!IsValid()) {
    eng::log::Error("The card definition is not valid.");
    return;
  }
  CardStock& stock = *Stock();
  CardAtlas& atlas = *Atlas();
  const CardDef& def = *Definition;
  // Has to run before the sizes are read below. It changes the stock itself, so other cards using
  // that stock see the corrected values too.
  stock.Validate();

  TextureTable table;
  CardMesh mesh;

  const CardShape* paper = atlas.FindById(stock.Paper);
  // Paper is the one shape a build cannot do without; other missing shapes just leave their part
  // out.
  if (!paper) {
    eng::log::Error("Paper does not exist in atlas = {}::{}", atlas.gameObject()->name(), stock.Paper);
    return;
  }

  // Capitals are half the full card, lower case half the inner face: a width of 2.5 with a border
  // of 0.25 gives W = 1.25 and w = 1.
  const float W = stock.Size.x / 2, H = stock.Size.y / 2;
  const float bx = stock.Border.x, by = stock.Border.y;
  const float w = W - bx, h = H - by;

  // Front paper. Sub-mesh indices stay valid while the list grows; references do not.
  const size_t paperMesh = &GetMesh(mesh, table, *paper) - mesh.MeshList.data();
  {
    SubMesh& P = mesh.MeshList[paperMesh];
    if (stock.Smooth < 1) {
      Square4(P, *paper, {-W, H, 0}, {W, H, 0}, {W, -H, 0}, {-W, -H, 0}, kWhite, false, false);
    } else {
      // Centre, top, right, bottom and left quads form a cross, each stretching the whole paper
      // shape over itself; the four fans then fill the gaps at the corners.
      Square4(P, *paper, {-w, h, 0}, {w, h, 0}, {w, -h, 0}, {-w, -h, 0}, kWhite, false, false);
      Square4(P, *paper, {-w, H, 0}, {w, H, 0}, {w, h, 0}, {-w, h, 0}, kWhite, false, false);
      Square4(P, *paper, {w, h, 0}, {W, h, 0}, {W, -h, 0}, {w, -h, 0}, kWhite, false, false);
      Square4(P, *paper, {-w, -h, 0}, {w, -h, 0}, {w, -H, 0}, {-w, -H, 0}, kWhite, false, false);
      Square4(P, *paper, {-W, h, 0}, {-w, h, 0}, {-w, -h, 0}, {-W, -h, 0}, kWhite, false, false);
      BuildCorner3(P, *paper, {-w, h, 0}, {-W, h, 0}, {-w, H, 0});
      BuildCorner3(P, *paper, {w, h, 0}, {w, H, 0}, {W, h, 0});
      BuildCorner3(P, *paper, {w, -h, 0}, {W, -h, 0}, {w, -H, 0});
      BuildCorner3(P, *paper, {-w, -h, 0}, {-w, -H, 0}, {-W, -h, 0});
    }
  }

  const CardShape* symbol = atlas.FindById(def.Symbol);
  if (!symbol && !def.Symbol.empty())
    eng::log::Error("Symbol shape '{}' is not defined in atlas.", def.Symbol);

  // Centre: a picture when there is one, else the pips.
  const CardShape* image = atlas.FindById(def.Image);
  // An empty or unknown image id gives null and falls through to the pips.
  if (image && def.FullImage) {
    Square4(GetMesh(mesh, table, *image), *image, {-w, h, 0}, {w, h, 0}, {w, -h, 0}, {-w, -h, 0}, kWhite,
            false, false);
  } else if (image) {
    SubMesh& I = GetMesh(mesh, table, *image);
    // The image's bottom edge lies on y = 0 in both quads; the flips turn the second one so the
    // card reads the same from either end.
    Square4(I, *image, {-w, h, kFaceZ}, {w, h, kFaceZ}, {w, 0, kFaceZ}, {-w, 0, kFaceZ}, kWhite, false, false);
    Square4(I, *image, {-w, 0, kFaceZ}, {w, 0, kFaceZ}, {w, -h, kFaceZ}, {-w, -h, kFaceZ}, kWhite, true, true);
  } else if (def.Pattern != 0 && symbol) {
    // Guards the table lookup: valid patterns are 1 to 10, and 0 was already sorted out above.
    if (def.Pattern < 1 || def.Pattern >= int(patternBits.size())) {
      eng::log::Error("Pattern value '{}' is not valid.", def.Pattern);
    } else {
      SubMesh& S = GetMesh(mesh, table, *symbol);
      const uint32_t bits = patternBits[size_t(def.Pattern)];
      // A single pip is drawn large, 1.25 units across against 0.5 for the others.
      const float half = def.Pattern == 1 ? 0.625f : 0.25f;
      for (size_t i = 0; i < patternPos.size(); ++i) {
        if (!(bits & (1u << i))) continue;
        // Table y runs downwards while card y runs upwards, hence the subtraction: {0.25, 0.1}
        // lands at x = -w / 2, y = 0.8 * h.
        const Vec3 pos{-w + 2 * w * Clamp01(patternPos[i].x), h - 2 * h * Clamp01(patternPos[i].y), kFaceZ};
        Square(S, *symbol, pos, {half, half}, kWhite);
      }
    }
  }

  // Corner indices, tinted in the suit's colour.
  const Color ink = GetSymbolColor(def.Symbol);
  // Centre of the corner marks: W = 1.25 and bx = 0.225 give 1.25 - 0.4 / 2 = 1.05.
  const float cornerX = W - (bx + kIndexHalf) / 2;
  const CardShape* text = atlas.FindById(def.Text);
  if (text) {
    SubMesh& T = GetMesh(mesh, table, *text);
    Square(T, *text, {-cornerX, H - by, kFaceZ}, {kIndexHalf, kIndexHalf}, ink);
    Square(T, *text, {cornerX, -(H - by), kFaceZ}, {kIndexHalf, kIndexHalf}, ink);
  } else if (!def.Text.empty()) {
    eng::log::Error("Text shape '{}' is not defined in atlas.", def.Text);
  }
  if (symbol) {
    SubMesh& S = GetMesh(mesh, table, *symbol);
    // Distance between the two centres: half the index, the gap, then half the symbol, about
    // 0.342. The lower right mark adds it instead, so the symbol sits inwards of the index at both
    // corners.
    const float drop = kIndexHalf + kIndexGap + kCornerSymbolHalf;
    Square(S, *symbol, {-cornerX, H - by - drop, kFaceZ}, {kCornerSymbolHalf, kCornerSymbolHalf}, ink);
    Square(S, *symbol, {cornerX, -(H - by) + drop, kFaceZ}, {kCornerSymbolHalf, kCornerSymbolHalf}, ink);
  }

  // The back, seen from +z: its corners run the other way round. The white border
  // reuses the paper's texture coordinates.
  const CardShape* back = stock.TwoSided ? atlas.FindById(stock.Back) : nullptr;
  if (back) {
    // Border quads join this sub-mesh too and are drawn with its material, so paper and back need
    // to lie on the same image.
    SubMesh& B = GetMesh(mesh, table, *back);
    Square4(B, *back, {w, h, 0}, {-w, h, 0}, {-w, 0, 0}, {w, 0, 0}, kWhite, false, false);
    Square4(B, *back, {w, 0, 0}, {-w, 0, 0}, {-w, -h, 0}, {w, -h, 0}, kWhite, true, true);
    Square4(B, *paper, {w, H, 0}, {-w, H, 0}, {-w, h, 0}, {w, h, 0}, kWhite, false, false);
    // The two halves of the back meet at y = 0, so the side strips get an extra vertex there;
    // without it the long edge could show hairline cracks.
    Square5(B, *paper, {w, -h, 0}, {W, -h, 0}, {W, h, 0}, {w, h, 0}, {w, 0, 0}, kWhite, false);
    Square4(B, *paper, {w, -h, 0}, {-w, -h, 0}, {-w, -H, 0}, {w, -H, 0}, kWhite, false, false);
    Square5(B, *paper, {-w, h, 0}, {-W, h, 0}, {-W, -h, 0}, {-w, -h, 0}, {-w, 0, 0}, kWhite, false);
    BuildCorner3(B, *paper, {w, h, 0}, {W, h, 0}, {w, H, 0});
    BuildCorner3(B, *paper, {w, -h, 0}, {w, -H, 0}, {W, -h, 0});
    BuildCorner3(B, *paper, {-w, -h, 0}, {-W, -h, 0}, {-w, -H, 0});
    BuildCorner3(B, *paper, {-w, h, 0}, {-w, H, 0}, {-W, h, 0});
  }

  SetupMesh(mesh);
}

void Card::SetupMesh(const CardMesh& mesh) {
  // Reuses the renderer and filter if present, so repeated rebuilds replace the mesh without
  // piling up components.
  eng::GameObject* obj = gameObject();
  auto* renderer = obj->GetComponent<eng::MeshRenderer>();
  if (!renderer) renderer = obj->AddComponent<eng::MeshRenderer>();
  auto* filter = obj->GetComponent<eng::MeshFilter>();
  if (!filter) filter = obj->AddComponent<eng::MeshFilter>();

  auto m = std::make_shared<eng::Mesh>();
  m->name = "Card";
  m->vertices = mesh.GetCombinedVertices();
  m->uv = mesh.GetCombinedTexCoords();
  m->colors = mesh.GetCombinedColors();
  // Sub-mesh indices count from the sub-mesh's own first vertex; the mesh counts
  // from the first vertex of all.
  m->SetSubMeshCount(int(mesh.MeshList.size()));
  int offset = 0;
  // With Smooth at 2, front paper alone in its sub-mesh has 40 vertices (five quads of 4, four
  // corners of 5), so index 0 of the next sub-mesh becomes 40.
  for (size_t k = 0; k < mesh.MeshList.size(); ++k) {
    const SubMesh& sm = mesh.MeshList[k];
    std::vector<int> tris(sm.IndexList.begin(), sm.IndexList.end());
    for (int& i : tris) i += offset;
    m->SetTriangles(std::move(tris), int(k));
    offset += sm.vertexCount();
  }
  m->RecalculateBounds();
  m->MarkChanged();
  filter->mesh = std::move(m);
  renderer->materials = mesh.Materials;
}

// ---------------------------------------------------------------- motion

void Card::SetFlyTarget(Vec3 source, Vec3 target, float duration) {
  // Only records the flight; the card moves at its next Update. A call during a flight replaces it
  // and restarts the clock.
  m_flying = true;
  m_flyTime = eng::Time::time();
  m_flyDuration = duration;
  m_flySource = source;
  m_flyTarget = target;
}

void Card::Update() {
  TryBuild();
  FlyStep();
}

void Card::FlyStep() {
  if (!m_flying) return;
  const float t = eng::Time::time() - m_flyTime;
  eng::Transform& tr = transform();
  // A duration of zero or less fails this test at once, so the card goes straight to the target
  // and nothing is divided by zero.
  if (t < m_flyDuration) {
    const float u = t / m_flyDuration;
    const float cu = Clamp01(u);
    const Vec3 s = m_flySource, g = m_flyTarget;
    // Straight across, lifted towards the viewer (smaller z) in the middle.
    tr.SetPosition({s.x + (g.x - s.x) * cu, s.y + (g.y - s.y) * cu,
                    s.z + cu * (g.z - s.z) + 2 * std::sin(-3.14f * u)});
    // Face down for the first quarter, then turning face up by the end.
    const float e = (u - 0.25f < 0) ? 0.0f : std::min(u - 0.25f, 1.0f) / 0.75f;
    // Squaring e makes the turn start slowly: u = 0.625 gives e = 0.5 and an angle of -135
    // degrees, a quarter of the way round.
    tr.SetRotation(eng::Quat::Euler(0, -180 * (1 - e * e), 0));
  } else {
    // Writes the exact end pose, since the last frame in flight falls a little short of it.
    m_flying = false;
    tr.SetPosition(m_flyTarget);
    tr.SetRotation(eng::Quat::Identity());
  }
}

}  // namespace cards
