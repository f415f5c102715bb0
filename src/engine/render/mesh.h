#pragma once
// Mesh data: positions, texture coordinates (v = 0 at the bottom of a texture),
// vertex colours, and one triangle list per sub-mesh (drawn with the renderer's
// material of the same index).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class Mesh {
 public:
  std::string name;
  std::vector<Vec3> vertices;
  std::vector<Vec2> uv;
  std::vector<Color> colors;  // empty = white
  std::vector<std::vector<int>> subMeshes;

  int subMeshCount() const { return static_cast<int>(subMeshes.size()); }
  void SetSubMeshCount(int n) { subMeshes.resize(n < 0 ? 0 : size_t(n)); }
  void SetTriangles(std::vector<int> tris, int subMesh);
  void Clear();
  Bounds bounds() const { return bounds_; }
  void RecalculateBounds();
  // Call after changing the arrays directly; renderers rebuild what they cache.
  void MarkChanged() { ++version_; }
  uint64_t version() const { return version_; }
  int triangleCount() const;

  // A quad of width w and height h centred on the origin, facing the viewer (-z),
  // uv 0..1.
  static std::shared_ptr<Mesh> Quad(float w = 1, float h = 1);

 private:
  Bounds bounds_;
  uint64_t version_ = 1;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace eng
