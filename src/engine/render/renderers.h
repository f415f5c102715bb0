#pragma once
// Components that put something on screen. The render system collects the enabled
// renderers on active objects into one list per camera.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_geometry.h"

namespace eng {

class Camera;
class RenderSystem;
struct EmittedTriangles;

// Holds the mesh that a MeshRenderer on the same object draws.
class MeshFilter : public Component {
 public:
  MeshPtr mesh;
};

class Renderer : public Component {
 public:
  Renderer();
  ~Renderer() override;
  // Layer bit tested against a camera's culling mask.
  int layer = 0;
  // Drawn later (on top) within equal depth when larger.
  int sortingOrder = 0;
  // One material per sub-mesh; a sub-mesh beyond the list uses the last material.
  // A material's colour multiplies every vertex it draws.
  std::vector<MaterialPtr> materials;
  MaterialPtr material() const { return materials.empty() ? nullptr : materials[0]; }
  void SetMaterial(MaterialPtr m) {
    if (materials.empty()) materials.push_back(std::move(m));
    else materials[0] = std::move(m);
  }

  // World-space box around what it draws (a point at the object when it draws nothing).
  Bounds bounds() const;
  // The world-space triangles, rebuilt only when the object moved or what it shows
  // changed.
  const RenderGeometry& geometry() const;
  // How many times the triangles were rebuilt.
  uint64_t geometryBuilds() const { return builds_; }
  // Colour multiplied into every vertex besides the materials' (sprite, text colour).
  virtual Color tint() const { return Color::White(); }

  // Join and leave the render system; a subclass overriding them calls these.
  void OnEnable() override;
  void OnDisable() override;

 protected:
  // True when what it shows changed since the last BuildGeometry (a move of the
  // object is noticed without it).
  virtual bool GeometryChanged() const { return false; }
  // Its bounds hold every vertex (ComputeBounds): a camera that sees none of the
  // box skips the triangles in it.
  virtual void BuildGeometry(RenderGeometry& g) { g.Clear(); }
  // Only the object moved since the last BuildGeometry: moves the triangles it
  // built along, the same as building them anew would; false when it cannot.
  virtual bool MoveGeometry(RenderGeometry& /*g*/) { return false; }
  // Called once a frame before the first camera that draws it reads the geometry
  // (text picks its raster size for that camera here).
  virtual void PrepareDraw(const Camera& /*camera*/) {}
  // Asks for a rebuild on the next use.
  void MarkGeometryChanged() { dirty_ = true; }

 private:
  friend class RenderSystem;
  mutable RenderGeometry geometry_;
  mutable uint64_t transformVersion_ = 0;
  mutable uint64_t builds_ = 0;
  mutable bool dirty_ = true;
  uint64_t serial_ = 0;      // order of first appearance: equal depths draw in this order
  size_t slot_ = SIZE_MAX;   // place in the render system's list
  uint64_t preparedBuild_ = 0;
  // Its triangles as the render system last projected them.
  mutable std::unique_ptr<EmittedTriangles> emitted_;
};

// Draws the MeshFilter's mesh: vertex colours times material colour, the material's
// main texture with its tiling and offset (and a cross-fade to "_Texture2" while
// the material's "_Blend" is above 0). Faces turned away are skipped unless the
// material is two-sided.
class MeshRenderer : public Renderer {
 protected:
  bool GeometryChanged() const override;
  void BuildGeometry(RenderGeometry& g) override;
  bool MoveGeometry(RenderGeometry& g) override;

 private:
  // What the triangles were built from, to notice changes.
  struct MaterialKey {
    MaterialPtr material;
    TexturePtr texture, texture2;
    Vec2 scale, offset, scale2, offset2;
    bool twoSided = false;
    bool operator==(const MaterialKey&) const = default;
  };
  static MaterialKey KeyOf(const MaterialPtr& m);
  // KeyOf(m) == k, without making the key (asked of every renderer every frame).
  static bool Unchanged(const MaterialKey& k, const MaterialPtr& m);
  // The object's mesh filter, looked up once (asked of every renderer every frame).
  MeshFilter* Filter() const;
  mutable Ref<MeshFilter> filter_;
  MeshPtr builtMesh_;
  uint64_t builtMeshVersion_ = 0;
  std::vector<MaterialKey> builtMaterials_;
  // The mesh vertex each built vertex was made from; empty when some were not
  // made from one alone (a tiled picture's pieces), so a move builds anew.
  std::vector<uint32_t> builtFrom_;
};

}  // namespace eng
