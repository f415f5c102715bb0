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
  uint32_t first = 0;         // first vertex; 3 vertices per triangle
  uint32_t count = 0;
};

struct RenderGeometry {
  std::vector<GeometryVertex> vertices;
  std::vector<GeometryBatch> batches;
  Bounds bounds;          // world-space box around the vertices
  bool mirrored = false;  // the placement turns front faces into back faces (negative scale)

  void Clear() {
    vertices.clear();
    batches.clear();
    bounds = {};
    mirrored = false;
  }
  // Opens a batch; the vertices appended until the next call belong to it.
  GeometryBatch& Begin(TexturePtr texture, int material, bool cull) {
    GeometryBatch b;
    b.texture = std::move(texture);
    b.material = material;
    b.cullBackFaces = cull;
    b.first = uint32_t(vertices.size());
    batches.push_back(std::move(b));
    return batches.back();
  }
  // Closes the open batch (dropping it when it got no triangle).
  void End() {
    if (batches.empty()) return;
    GeometryBatch& b = batches.back();
    b.count = uint32_t(vertices.size()) - b.first;
    if (b.count == 0) batches.pop_back();
  }
  void ComputeBounds();
};

}  // namespace eng
