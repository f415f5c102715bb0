/*
 * Edits mesh arrays and derives bounds and counts from them. Replacing triangles or clearing
 * raises the version; recalculating bounds does not.
 */
#include "engine/render/mesh.h"

namespace eng {

// A negative index is ignored. A missing sub-mesh is created along with those before it: index 2
// on an empty mesh makes three lists, the first two empty.
void Mesh::SetTriangles(std::vector<int> tris, int subMesh) {
  if (subMesh < 0) return;
  if (subMesh >= subMeshCount()) SetSubMeshCount(subMesh + 1);
  subMeshes[size_t(subMesh)] = std::move(tris);
  MarkChanged();
}

void Mesh::Clear() {
  vertices.clear();
  uv.clear();
  colors.clear();
  subMeshes.clear();
  bounds_ = {};
  MarkChanged();
}

void Mesh::RecalculateBounds() {
  if (vertices.empty()) {
    bounds_ = {};
    return;
  }
  // Starting from a real vertex keeps the origin out of the box.
  Vec3 mn = vertices[0], mx = vertices[0];
  for (auto& v : vertices) {
    mn = Vec3::Min(mn, v);
    mx = Vec3::Max(mx, v);
  }
  bounds_.SetMinMax(mn, mx);
}

int Mesh::triangleCount() const {
  size_t n = 0;
  for (auto& s : subMeshes) n += s.size() / 3;
  return static_cast<int>(n);
}

std::shared_ptr<Mesh> Mesh::Quad(float w, float h) {
  auto m = std::make_shared<Mesh>();
  m->name = "Quad";
  float x = w / 2, y = h / 2;
  m->vertices = {{-x, -y, 0}, {x, -y, 0}, {x, y, 0}, {-x, y, 0}};
  m->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // Clockwise as seen from the viewer (looking along +z) is the front face.
  m->SetTriangles({0, 2, 1, 0, 3, 2}, 0);
  m->RecalculateBounds();
  return m;
}

}  // namespace eng
