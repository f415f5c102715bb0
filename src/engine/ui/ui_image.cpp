#include "engine/ui/ui_image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/uv_tiling.h"

namespace eng {
namespace {

struct ImageFrame {
  const Texture* texture;
  Rect area;  // the sprite's part of the texture, normalised, bottom-left origin
  Rect rect;  // where it lies, element-local units
  const Affine2* toPixels;
  Color color;
};

// A point given as a fraction of the frame (0..1 across, 0..1 up).
ScreenVertex At(const ImageFrame& f, float nx, float ny) {
  ScreenVertex v;
  v.position = f.toPixels->Apply({f.rect.x + nx * f.rect.width, f.rect.y + ny * f.rect.height});
  v.uv = {f.area.x + nx * f.area.width, 1 - (f.area.y + ny * f.area.height)};
  v.color = f.color;
  return v;
}

void Box(ScreenBatch& out, const ImageFrame& f, float x0, float y0, float x1, float y1) {
  if (!(x1 > x0 && y1 > y0)) return;
  out.Quad(f.texture, At(f, x0, y0), At(f, x0, y1), At(f, x1, y1), At(f, x1, y0));
}

float Wrap360(float a) {
  a = std::fmod(a, 360.0f);
  return a < 0 ? a + 360 : a;
}

// The point where a ray from the centre at `deg` (counter-clockwise from +x) leaves
// the unit square.
Vec2 OnSquare(float deg) {
  float r = deg * kDeg2Rad, cx = std::cos(r), cy = std::sin(r);
  float s = 0.5f / std::max(std::fabs(cx), std::fabs(cy));
  return {0.5f + cx * s, 0.5f + cy * s};
}

void Radial(ScreenBatch& out, const ImageFrame& f, float amount, int origin, bool clockwise) {
  static constexpr float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
  float start = kStart[std::clamp(origin, 0, 3)];
  float sweep = amount * 360;
  float dir = clockwise ? -1.0f : 1.0f;
  // The square's corners met on the way, by their angle from the start.
  struct Corner {
    float offset;
    Vec2 p;
  } corners[4] = {{0, {1, 1}}, {0, {0, 1}}, {0, {0, 0}}, {0, {1, 0}}};
  static constexpr float kCornerDeg[4] = {45, 135, 225, 315};
  for (int i = 0; i < 4; ++i) corners[i].offset = Wrap360(dir * (kCornerDeg[i] - start));
  std::sort(std::begin(corners), std::end(corners), [](const Corner& a, const Corner& b) { return a.offset < b.offset; });
  Vec2 pts[7];
  int n = 0;
  pts[n++] = OnSquare(start);
  for (const Corner& c : corners)
    if (c.offset > 0 && c.offset < sweep) pts[n++] = c.p;
  pts[n++] = OnSquare(start + dir * sweep);
  ScreenVertex centre = At(f, 0.5f, 0.5f);
  for (int i = 0; i + 1 < n; ++i) out.Triangle(f.texture, centre, At(f, pts[i].x, pts[i].y), At(f, pts[i + 1].x, pts[i + 1].y));
}

}  // namespace

void UIImage::DrawUI(ScreenBatch& out, const UIDrawContext& ctx) {
  TexturePtr tex = sprite ? sprite->texture : texture;
  ImageFrame f{tex.get(), sprite ? sprite->uvRect() : Rect(0, 0, 1, 1), ctx.rect, &ctx.toPixels, color};
  if (!(f.rect.width > 0 && f.rect.height > 0)) return;

  if (type == ImageType::Filled) {
    float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0) return;
    switch (fillMethod) {
      case FillMethod::Horizontal:
        if (fillOrigin == kFillRight) Box(out, f, 1 - amount, 0, 1, 1);
        else Box(out, f, 0, 0, amount, 1);
        return;
      case FillMethod::Vertical:
        if (fillOrigin == kFillTop) Box(out, f, 0, 1 - amount, 1, 1);
        else Box(out, f, 0, 0, 1, amount);
        return;
      case FillMethod::Radial360:
        Radial(out, f, amount, fillOrigin, fillClockwise);
        return;
    }
  }

  if (type == ImageType::Tiled && tex) {
    // One copy is the sprite's pixel size in canvas units.
    Vec2 px = sprite ? Vec2{sprite->rect.width, sprite->rect.height} : Vec2{float(tex->width()), float(tex->height())};
    float k = sprite && sprite->pixelsPerUnit > 0 ? ctx.referencePixelsPerUnit / sprite->pixelsPerUnit : 1;
    Vec2 tile{px.x * k, px.y * k};
    if (tile.x > 0 && tile.y > 0) {
      const Rect& r = f.rect;
      auto v = [&](float x, float y) {
        GeometryVertex g;
        g.position = {x, y, 0};
        g.uv = {(x - r.x) / tile.x, (y - r.y) / tile.y};
        g.color = color;
        return g;
      };
      GeometryVertex bl = v(r.xMin(), r.yMin()), tl = v(r.xMin(), r.yMax()), tr = v(r.xMax(), r.yMax()),
                     br = v(r.xMax(), r.yMin());
      static thread_local std::vector<GeometryVertex> pieces;
      pieces.clear();
      GeometryVertex a[3] = {bl, tl, tr}, b[3] = {bl, tr, br};
      AppendTiled(a, f.area, true, pieces);
      AppendTiled(b, f.area, true, pieces);
      for (size_t i = 0; i + 2 < pieces.size(); i += 3) {
        ScreenVertex s[3];
        for (int k2 = 0; k2 < 3; ++k2) {
          const GeometryVertex& g = pieces[i + size_t(k2)];
          s[k2] = {ctx.toPixels.Apply({g.position.x, g.position.y}), g.uv, g.color};
        }
        out.Triangle(f.texture, s[0], s[1], s[2]);
      }
      return;
    }
  }

  if (preserveAspect && sprite && sprite->rect.width > 0 && sprite->rect.height > 0) {
    float want = sprite->rect.width / sprite->rect.height, have = f.rect.width / f.rect.height;
    if (have > want) {
      float w = f.rect.height * want;
      f.rect.x += (f.rect.width - w) / 2;
      f.rect.width = w;
    } else {
      float h = f.rect.width / want;
      f.rect.y += (f.rect.height - h) / 2;
      f.rect.height = h;
    }
  }
  Box(out, f, 0, 0, 1, 1);
}

}  // namespace eng
