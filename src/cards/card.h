#pragma once
// A procedural playing card: turns its definition into one mesh on its own object
// (rounded paper, pips or a court picture, corner indices, and the back), with one
// sub-mesh per texture. Also carries the small deal motion: a lift and a half turn
// on the way from a source point to a target point.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "cards/card_def.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/material.h"

namespace cards {

class Card : public eng::Component {
 public:
  // Back to the values of a fresh start (each new engine).
  static void ResetClassState();
  // What to draw; several cards may share one definition.
  std::shared_ptr<CardDef> Definition;

  // Pip layouts: bit i of patternBits[Pattern] puts a pip at patternPos[i]
  // (x from the left inner edge, y from the top inner edge, both 0..1).
  static const std::array<uint32_t, 11> patternBits;
  static const std::array<eng::Vec2, 17> patternPos;
  // The material most recently made by any card: consecutive cards on one texture
  // share it, so a whole deck draws with one material.
  static eng::MaterialPtr LastMat;

  void Rebuild();
  void TryBuild();
  void SetFlyTarget(eng::Vec3 source, eng::Vec3 target, float duration);
  bool IsValid() const;
  static eng::Color GetSymbolColor(const std::string& shape);
  CardAtlas* Atlas() const;
  CardStock* Stock() const;
  static eng::Vec2 UV(const CardShape& shape, float tu, float tv);

  void Update() override;

  bool built() const { return m_built; }
  bool flying() const { return m_flying; }

 private:
  struct SubMesh {
    std::vector<eng::Vec3> VertexList;
    std::vector<int32_t> IndexList;  // from this sub-mesh's own first vertex
    std::vector<eng::Vec2> TexCoords;
    std::vector<eng::Color> Colors;
    void AddVertex(eng::Vec3 v, eng::Vec2 uv, eng::Color color);
    void AddTriangle(int a, int b, int c);
    int vertexCount() const { return static_cast<int>(VertexList.size()); }
  };
  struct CardMesh {
    std::vector<eng::MaterialPtr> Materials;
    std::vector<SubMesh> MeshList;  // sub-mesh k draws with Materials[k]
    SubMesh& NewSubMesh(eng::MaterialPtr mat);
    std::vector<eng::Vec3> GetCombinedVertices() const;
    std::vector<eng::Vec2> GetCombinedTexCoords() const;
    std::vector<eng::Color> GetCombinedColors() const;
  };
  // Texture -> index of its sub-mesh, for one build.
  using TextureTable = std::unordered_map<const eng::Texture*, size_t>;

  static void Square(SubMesh& data, const CardShape& shape, eng::Vec3 pos, eng::Vec2 size, eng::Color color);
  static void Square4(SubMesh& data, const CardShape& shape, eng::Vec3 v0, eng::Vec3 v1, eng::Vec3 v2,
                      eng::Vec3 v3, eng::Color color, bool vflip, bool hflip);
  static void Square5(SubMesh& data, const CardShape& shape, eng::Vec3 v0, eng::Vec3 v1, eng::Vec3 v2,
                      eng::Vec3 v3, eng::Vec3 v4, eng::Color color, bool flip);
  void BuildCorner3(SubMesh& data, const CardShape& shape, eng::Vec3 v0, eng::Vec3 v1, eng::Vec3 v2) const;
  SubMesh& GetMesh(CardMesh& mesh, TextureTable& table, const CardShape& shape) const;
  void SetupMesh(const CardMesh& mesh);
  void FlyStep();

  bool m_built = false;
  bool m_flying = false;
  float m_flyTime = 0;
  float m_flyDuration = 0;
  eng::Vec3 m_flySource;
  eng::Vec3 m_flyTarget;
};

}  // namespace cards
