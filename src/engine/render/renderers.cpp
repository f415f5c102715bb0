/*
 * Builds world-space triangles on demand and reuses them until something they depend on changes.
 * geometry() compares the transform version, asks GeometryChanged(), and then either moves the old
 * vertices or builds anew. MeshRenderer supports both: BuildGeometry() records the mesh and
 * materials it read, GeometryChanged() compares against that record, and MoveGeometry() relies on
 * the vertex map the build left behind. A new input to the build therefore needs a place in the
 * record and in its comparison too.
 */
#include "engine/render/renderers.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/render_system.h"
#include "engine/render/uv_tiling.h"

namespace eng {

void RenderGeometry::ComputeBounds() {
  // The box is seeded from the first vertex, so an empty list has to leave before that read.
  if (vertices.empty()) {
    bounds = {};
    return;
  }
  Vec3 mn = vertices[0].position, mx = mn;
  for (const GeometryVertex& v : vertices) {
    mn = Vec3::Min(mn, v.position);
    mx = Vec3::Max(mx, v.position);
  }
  bounds.SetMinMax(mn, mx);
}

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

void Renderer::OnEnable() { engine().render().Add(this); }
void Renderer::OnDisable() { engine().render().Remove(this); }

const RenderGeometry& Renderer::geometry() const {
  uint64_t tv = transform().version();
  const bool moved = tv != transformVersion_;
  // dirty_ starts true, so the first call builds whatever the versions say.
  const bool changed = dirty_ || GeometryChanged();
  if (moved || changed) {
    auto* self = const_cast<Renderer*>(this);
    // A move alone tries the cheaper MoveGeometry() first. It may give up halfway with some
    // vertices already moved, which is harmless because BuildGeometry() starts by clearing them.
    if (changed || !self->MoveGeometry(geometry_)) self->BuildGeometry(geometry_);
    // With no vertices there is no box to compute, so it shrinks to a point that follows the
    // object.
    if (geometry_.vertices.empty()) geometry_.bounds = Bounds(transform().position(), Vec3{});
    transformVersion_ = tv;
    dirty_ = false;
    ++builds_;
  }
  return geometry_;
}

Bounds Renderer::bounds() const { return geometry().bounds; }

namespace {

// The texture a cross-fade blends to, by its usual name.
const std::string kTexture2 = "_Texture2";

// Only the sign is used: a negative determinant means the transform mirrors. Scale (-1, 1, 1)
// gives -1 and flips the winding, while (-1, -1, 1) gives +1, a plain half turn.
float Determinant3(const Mat4& m) {
  return m.m[0][0] * (m.m[1][1] * m.m[2][2] - m.m[2][1] * m.m[1][2]) -
         m.m[1][0] * (m.m[0][1] * m.m[2][2] - m.m[2][1] * m.m[0][2]) +
         m.m[2][0] * (m.m[0][1] * m.m[1][2] - m.m[1][1] * m.m[0][2]);
}

}  // namespace

MeshRenderer::MaterialKey MeshRenderer::KeyOf(const MaterialPtr& m) {
  MaterialKey k;
  k.material = m;
  if (!m) return k;
  k.texture = m->mainTexture;
  k.scale = m->mainTextureScale;
  k.offset = m->mainTextureOffset;
  k.twoSided = m->twoSided;
  k.texture2 = m->GetTexture(kTexture2);
  // Without a second texture, scale2 and offset2 keep their defaults, and Unchanged() ignores them
  // as well.
  if (k.texture2) {
    k.scale2 = m->GetTextureScale(kTexture2);
    k.offset2 = m->GetTextureOffset(kTexture2);
  }
  return k;
}

// Must compare the same fields KeyOf() stores; a field added to only one of them would cause
// missed or endless rebuilds.
bool MeshRenderer::Unchanged(const MaterialKey& k, const MaterialPtr& m) {
  if (k.material != m) return false;
  if (!m) return true;
  if (k.texture != m->mainTexture || !(k.scale == m->mainTextureScale) || !(k.offset == m->mainTextureOffset) ||
      k.twoSided != m->twoSided)
    return false;
  // Skips the lookup by name for materials without named textures. The key still differs if it
  // recorded a second texture that has since been removed.
  if (!m->hasNamedTextures()) return !k.texture2;
  const TexturePtr texture2 = m->GetTexture(kTexture2);
  if (texture2 != k.texture2) return false;
  return !texture2 || (k.scale2 == m->GetTextureScale(kTexture2) && k.offset2 == m->GetTextureOffset(kTexture2));
}

MeshFilter* MeshRenderer::Filter() const {
  MeshFilter* f = filter_.get();
  // A failed lookup is not remembered, so a filter added later is found on the next call.
  if (!f || f->isDestroyed()) filter_ = f = gameObject()->GetComponent<MeshFilter>();
  return f;
}

bool MeshRenderer::GeometryChanged() const {
  auto* filter = Filter();
  const MeshPtr& mesh = filter ? filter->mesh : nullptr;
  // The pointer notices a swapped mesh, the version an edit made inside the same mesh.
  if (mesh != builtMesh_ || (mesh && mesh->version() != builtMeshVersion_)) return true;
  if (materials.size() != builtMaterials_.size()) return true;
  for (size_t i = 0; i < materials.size(); ++i)
    if (!Unchanged(builtMaterials_[i], materials[i])) return true;
  return false;
}

bool MeshRenderer::MoveGeometry(RenderGeometry& g) {
  // The map must have one entry for each built vertex. A build with tiled pieces leaves it empty,
  // so the sizes differ and the caller builds anew.
  if (!builtMesh_ || builtFrom_.size() != g.vertices.size()) return false;
  const Mat4& world = transform().localToWorld();
  g.mirrored = Determinant3(world) < 0;
  const std::vector<Vec3>& local = builtMesh_->vertices;
  // Only positions depend on the transform, so uv, colours and batches stay as built.
  for (size_t i = 0; i < builtFrom_.size(); ++i) {
    if (builtFrom_[i] >= local.size()) return false;
    g.vertices[i].position = world.MultiplyPoint3x4(local[builtFrom_[i]]);
  }
  g.ComputeBounds();
  return true;
}

void MeshRenderer::BuildGeometry(RenderGeometry& g) {
  g.Clear();
  builtFrom_.clear();
  auto* filter = Filter();
  builtMesh_ = filter ? filter->mesh : nullptr;
  builtMeshVersion_ = builtMesh_ ? builtMesh_->version() : 0;
  builtMaterials_.clear();
  // Recorded before the return for a missing mesh; otherwise GeometryChanged() would go on
  // reporting a change for an object that has nothing to draw.
  for (const MaterialPtr& m : materials) builtMaterials_.push_back(KeyOf(m));
  if (!builtMesh_) return;
  const Mesh& mesh = *builtMesh_;
  const Mat4& world = transform().localToWorld();
  g.mirrored = Determinant3(world) < 0;

  // World positions once per vertex; triangles share them.
  static thread_local std::vector<Vec3> positions;
  // Scratch buffers kept between builds to reuse their memory; their old contents are overwritten
  // or cleared before use.
  static thread_local std::vector<uint32_t> remap;
  static thread_local std::vector<GeometryVertex> pieces;
  positions.resize(mesh.vertices.size());
  for (size_t i = 0; i < mesh.vertices.size(); ++i) positions[i] = world.MultiplyPoint3x4(mesh.vertices[i]);

  const int vertexCount = int(mesh.vertices.size());
  bool badIndex = false, badTiling = false, tiled = false;
  for (int s = 0; s < mesh.subMeshCount(); ++s) {
    const std::vector<int>& tris = mesh.subMeshes[size_t(s)];
    // With two materials, sub-meshes 0, 1 and 2 use materials 0, 1 and 1; with none, the index is
    // -1.
    int mi = materials.empty() ? -1 : std::min(s, int(materials.size()) - 1);
    const Material* mat = mi >= 0 ? materials[size_t(mi)].get() : nullptr;
    bool cull = !(mat && mat->twoSided);
    // The main texture, then the texture it is fading to.
    for (int layer = 0; layer < 2; ++layer) {
      TexturePtr tex;
      Vec2 scale{1, 1}, offset{0, 0};
      if (layer == 0) {
        if (mat) tex = mat->mainTexture, scale = mat->mainTextureScale, offset = mat->mainTextureOffset;
      } else {
        if (!mat || !(tex = mat->GetTexture(kTexture2))) break;
        scale = mat->GetTextureScale(kTexture2);
        offset = mat->GetTextureOffset(kTexture2);
      }
      GeometryBatch& b = g.Begin(tex, mi, cull);
      b.blendLayer = layer == 1;
      // Mesh vertex -> batch vertex, so shared corners are projected once.
      remap.assign(mesh.vertices.size(), UINT32_MAX);
      // A mesh with too few uvs reads (0, 0) for the rest, which scale and offset then still apply
      // to.
      auto meshUv = [&](int idx) {
        Vec2 uv = size_t(idx) < mesh.uv.size() ? mesh.uv[size_t(idx)] : Vec2{};
        return Vec2{uv.x * scale.x + offset.x, uv.y * scale.y + offset.y};
      };
      auto meshColor = [&](int idx) {
        return size_t(idx) < mesh.colors.size() ? mesh.colors[size_t(idx)] : Color::White();
      };
      // One or two indices left over at the end are ignored: with 7 indices, t takes 0 and 3 only.
      for (size_t t = 0; t + 2 < tris.size(); t += 3) {
        int idx[3] = {tris[t], tris[t + 1], tris[t + 2]};
        if (std::any_of(idx, idx + 3, [&](int i) { return i < 0 || i >= vertexCount; })) {
          badIndex = true;
          continue;
        }
        Vec2 uv[3] = {meshUv(idx[0]), meshUv(idx[1]), meshUv(idx[2])};
        // A triangle whose uvs need repeats is cut into pieces. Their vertices have no single mesh
        // vertex behind them, so they bypass remap and builtFrom_.
        if (tex && NeedsTiling(uv[0], uv[1], uv[2])) {
          GeometryVertex tri[3];
          for (int k = 0; k < 3; ++k) tri[k] = {positions[size_t(idx[k])], uv[k], meshColor(idx[k])};
          pieces.clear();
          if (!AppendTiled(tri, Rect(0, 0, 1, 1), true, pieces)) badTiling = true;
          g.AddTriangleList(pieces);
          tiled = true;
          continue;
        }
        uint32_t out[3];
        for (int k = 0; k < 3; ++k) {
          uint32_t& r = remap[size_t(idx[k])];
          // Position, uv and colour depend only on the mesh vertex and the current layer, so the
          // first triangle to use a corner makes it for the others. The push to builtFrom_ must
          // stay paired with AddVertex(), as MoveGeometry() matches the two by index.
          if (r == UINT32_MAX) {
            r = g.AddVertex({positions[size_t(idx[k])], DrawnUv(uv[k], Rect(0, 0, 1, 1)), meshColor(idx[k])});
            builtFrom_.push_back(uint32_t(idx[k]));
          }
          out[k] = r;
        }
        g.AddTriangle(out[0], out[1], out[2]);
      }
      g.End();
    }
  }
  // One tiled triangle is enough to break that pairing, so the whole map is dropped and later
  // moves rebuild.
  if (tiled) builtFrom_.clear();
  // Reported after the loops, so a broken mesh logs one line per build rather than one per
  // triangle.
  if (badIndex) log::Warn("MeshRenderer on {}: mesh \"{}\" has triangle indices out of range; skipped", name(), mesh.name);
  if (badTiling) log::Warn("MeshRenderer on {}: texture tiling too fine to draw; drawn untiled", name());
  g.ComputeBounds();
}

}  // namespace eng
