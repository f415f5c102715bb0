#pragma once
// What a renderer draws, in world space: a triangle list split into batches that
// share a texture. Renderers keep it between frames and rebuild it only when their
// object moved or what they show changed, so a still table costs little.
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace eng {

struct GeometryVertex {
  Vec3 position;
  Vec2 uv;  // texture coordinates as drawn: 0..1, v = 0 at the top row
  Color color = Color::White();
};

struct GeometryBatch {
  TexturePtr texture;         // null: untextured
  int material = -1;          // index of the renderer's material whose colour tints it; -1: none
  bool blendLayer = false;    // the second texture of a cross-fade: alpha is the material's "_Blend"
  bool cullBackFaces = true;  // faces turned away from the viewer are skipped
  // Its vertices (each projected once a frame) and its triangles (3 indices each,
  // into RenderGeometry::vertices).
  uint32_t firstVertex = 0, vertexCount = 0;
  uint32_t firstIndex = 0, indexCount = 0;
};

struct RenderGeometry {
  std::vector<GeometryVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<GeometryBatch> batches;
  Bounds bounds;          // world-space box around the vertices
  bool mirrored = false;  // the placement turns front faces into back faces (negative scale)

  void Clear() {
    vertices.clear();
    indices.clear();
    batches.clear();
    bounds = {};
    mirrored = false;
  }
  // Opens a batch; the vertices and triangles added until End() belong to it.
  GeometryBatch& Begin(TexturePtr texture, int material, bool cull) {
    GeometryBatch b;
    b.texture = std::move(texture);
    b.material = material;
    b.cullBackFaces = cull;
    b.firstVertex = uint32_t(vertices.size());
    b.firstIndex = uint32_t(indices.size());
    batches.push_back(std::move(b));
    return batches.back();
  }
  // Closes the open batch (dropping it when it got no triangle).
  void End() {
    if (batches.empty()) return;
    GeometryBatch& b = batches.back();
    b.vertexCount = uint32_t(vertices.size()) - b.firstVertex;
    b.indexCount = uint32_t(indices.size()) - b.firstIndex;
    if (b.indexCount == 0) {
      vertices.resize(b.firstVertex);
      batches.pop_back();
    }
  }
  uint32_t AddVertex(const GeometryVertex& v) {
    vertices.push_back(v);
    return uint32_t(vertices.size() - 1);
  }
  void AddTriangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
  // Corners in order around the quad.
  void AddQuad(const GeometryVertex& a, const GeometryVertex& b, const GeometryVertex& c, const GeometryVertex& d) {
    uint32_t i = AddVertex(a);
    AddVertex(b);
    AddVertex(c);
    AddVertex(d);
    AddTriangle(i, i + 1, i + 2);
    AddTriangle(i, i + 2, i + 3);
  }
  // Appends a triangle list (3 vertices a triangle) as it is.
  void AddTriangleList(const std::vector<GeometryVertex>& list) {
    for (size_t i = 0; i + 2 < list.size(); i += 3) AddTriangle(AddVertex(list[i]), AddVertex(list[i + 1]), AddVertex(list[i + 2]));
  }
  void ComputeBounds();
};

}  // namespace eng
