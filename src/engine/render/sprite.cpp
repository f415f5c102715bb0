/*
 * Turns a rectangle of a texture into a quad, or into repeated copies of it, placed around a
 * pivot. Sprite converts pixels to world units and uv; SpriteRenderer combines these with its
 * flips, draw mode and transform. CurrentKey() gathers the inputs to watch, and BuildGeometry()
 * stores that key so that GeometryChanged() can compare it later. There is no MoveGeometry() here,
 * so a move also rebuilds.
 */
#include "engine/render/sprite.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/render/uv_tiling.h"

namespace eng {

std::shared_ptr<Sprite> Sprite::Create(TexturePtr texture, Rect rect, Vec2 pivot, float pixelsPerUnit) {
  auto s = std::make_shared<Sprite>();
  if (texture && (rect.width <= 0 || rect.height <= 0)) rect = Rect(0, 0, float(texture->width()), float(texture->height()));
  // Written as a negation so that NaN is caught along with zero and negative values.
  if (!(pixelsPerUnit > 0)) {
    log::Warn("Sprite::Create: pixels per unit {} is not positive; using 100", pixelsPerUnit);
    pixelsPerUnit = 100;
  }
  s->texture = std::move(texture);
  s->rect = rect;
  s->pivot = pivot;
  s->pixelsPerUnit = pixelsPerUnit;
  return s;
}

Vec2 Sprite::size() const {
  // The field is public and may be changed after Create(), so the fallback is repeated here. A
  // 200-pixel width at 100 per unit is 2 units.
  float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  return {rect.width / ppu, rect.height / ppu};
}

Rect Sprite::uvRect() const {
  if (!texture) return Rect(0, 0, 1, 1);
  float w = float(texture->width()), h = float(texture->height());
  // For a 128x64 texture, the rect (32, 0, 64, 64) becomes (0.25, 0, 0.5, 1).
  return Rect(rect.x / w, rect.y / h, rect.width / w, rect.height / h);
}

void SpriteRenderer::SetTexture(TexturePtr texture, float pixelsPerUnit) {
  sprite = texture ? Sprite::Create(std::move(texture), {}, {0.5f, 0.5f}, pixelsPerUnit) : nullptr;
}

SpriteRenderer::Key SpriteRenderer::CurrentKey() const {
  Key k;
  k.sprite = sprite;
  if (sprite) {
    k.texture = sprite->texture;
    k.rect = sprite->rect;
    k.pivot = sprite->pivot;
    k.pixelsPerUnit = sprite->pixelsPerUnit;
  }
  k.flipX = flipX;
  k.flipY = flipY;
  k.drawMode = drawMode;
  // size matters only when tiled; leaving it out otherwise avoids rebuilds for a value that is not
  // drawn.
  k.size = drawMode == SpriteDrawMode::Tiled ? size : Vec2{};
  return k;
}

bool SpriteRenderer::GeometryChanged() const { return !(CurrentKey() == built_); }

void SpriteRenderer::BuildGeometry(RenderGeometry& g) {
  g.Clear();
  built_ = CurrentKey();
  if (!sprite || sprite->rect.width <= 0 || sprite->rect.height <= 0) return;
  const Sprite& s = *sprite;
  Vec2 tile = s.size();
  Vec2 extent = drawMode == SpriteDrawMode::Tiled ? size : tile;
  if (!(extent.x > 0 && extent.y > 0)) return;
  // The pivot lands on the local origin: an extent of 2 with pivot 0.5 runs from -1 to 1.
  float x0 = -s.pivot.x * extent.x, y0 = -s.pivot.y * extent.y;
  float x1 = x0 + extent.x, y1 = y0 + extent.y;
  // Tiling-space uv: one unit per copy of the sprite.
  float ux = drawMode == SpriteDrawMode::Tiled ? extent.x / tile.x : 1;
  float uy = drawMode == SpriteDrawMode::Tiled ? extent.y / tile.y : 1;
  float sx = flipX ? -1.0f : 1.0f, sy = flipY ? -1.0f : 1.0f;

  const Mat4& world = transform().localToWorld();
  auto corner = [&](float x, float y, float u, float v) {
    GeometryVertex gv;
    // The flip comes after the pivot shift, which is why it mirrors about the pivot. It also
    // reverses the winding, which does not matter because the batch is not culled.
    gv.position = world.MultiplyPoint3x4({x * sx, y * sy, 0});
    gv.uv = {u, v};
    return gv;
  };
  GeometryVertex bl = corner(x0, y0, 0, 0), br = corner(x1, y0, ux, 0), tr = corner(x1, y1, ux, uy),
                 tl = corner(x0, y1, 0, uy);
  g.Begin(s.texture, materials.empty() ? -1 : 0, false);
  if (drawMode == SpriteDrawMode::Tiled && s.texture) {
    static thread_local std::vector<GeometryVertex> pieces;
    pieces.clear();
    // The two halves share the bl-tr diagonal and wind the same way.
    GeometryVertex a[3] = {bl, tr, br}, b[3] = {bl, tl, tr};
    AppendTiled(a, s.uvRect(), true, pieces);
    AppendTiled(b, s.uvRect(), true, pieces);
    g.AddTriangleList(pieces);
  } else {
    for (GeometryVertex* v : {&bl, &br, &tr, &tl}) v->uv = DrawnUv(v->uv, s.uvRect());
    g.AddQuad(bl, tl, tr, br);
  }
  g.End();
  g.ComputeBounds();
}

}  // namespace eng
