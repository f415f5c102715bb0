/*
 * Draws a text as one textured quad whose raster size follows its height on screen. PrepareDraw()
 * works out that height for a camera and picks a pixel size, then Resolve() fetches the raster.
 * GeometryChanged() notices a new texture or scale, and BuildGeometry() lays out the quad. The
 * raster size affects sharpness rather than world size, since the scale per pixel shrinks as the
 * raster grows.
 */
#include "engine/render/text_mesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/render_system.h"
#include "engine/view/camera.h"

namespace eng {

// The quad's batch refers to material 0, so one is there from the start.
TextMesh::TextMesh() { materials.push_back(std::make_shared<Material>()); }

TextStyle TextMesh::StyleAt(int pixelSize) const {
  TextStyle s;
  s.font = font;
  s.pixelSize = pixelSize;
  s.fontStyle = fontStyle;
  s.alignment = alignment;
  s.lineSpacing = lineSpacing;
  s.wrapWidth = WrapWidthAt(pixelSize);
  return s;
}

int TextMesh::WrapWidthAt(int pixelSize) const {
  // One texture pixel is characterSize / 10 * fontSize / pixelSize local units.
  if (wrapWidth > 0 && characterSize > 0)
    return std::max(1, int(wrapWidth * 10 * float(pixelSize) / (characterSize * float(effectiveFontSize()))));
  return 0;
}

void TextMesh::Resolve(int pixelSize) {
  if (text.empty()) {
    // Lets go of the texture, so the cache can forget it.
    raster_.Reset();
    return;
  }
  TextCache& cache = engine().render().text();
  // Asked of every text every frame: the raster it has, without making the style.
  const TextStyle& s = raster_.style();
  // Has to check each field StyleAt() fills in; one left out here would not refresh the raster
  // when it changes.
  if (raster_.Holds(cache, text) && s.pixelSize == pixelSize && s.fontStyle == fontStyle && s.alignment == alignment &&
      s.lineSpacing == lineSpacing && s.wrapWidth == WrapWidthAt(pixelSize) && s.font == font)
    return;
  raster_.Update(cache, text, StyleAt(pixelSize));
}

void TextMesh::PrepareDraw(const Camera& camera) {
  if (text.empty()) {
    raster_.Reset();
    return;
  }
  const Rect px = camera.pixelRect();
  // Holds the inputs of the height below, so an unchanged view skips the matrix work. An
  // orthographic camera's own movement does not alter the height, hence the constant 0 for its
  // version.
  const ScreenHeightKey key{camera.handle(),
                            transform().version(),
                            camera.orthographic ? 0 : camera.transform().version(),
                            px.height,
                            camera.orthographicSize,
                            camera.fieldOfView,
                            characterSize,
                            effectiveFontSize(),
                            camera.orthographic};
  if (!(key == heightKey_)) {
    heightKey_ = key;
    // Pixels on screen per world unit at the text, for this camera.
    float perUnit;
    if (camera.orthographic) {
      // A view 1080 pixels high with orthographicSize 5 gives 108 pixels per unit.
      perUnit = camera.orthographicSize > 0 ? px.height / (2 * camera.orthographicSize) : 0;
    } else {
      Vec3 view = camera.worldToCameraMatrix().MultiplyPoint3x4(transform().position());
      float half = std::tan(camera.fieldOfView * kDeg2Rad * 0.5f) * view.z;
      // half is half the visible height at the text's depth. At or behind the camera it is not
      // positive, and the resulting 0 makes ChooseTextPixelSize() keep the current size.
      perUnit = half > 1e-6f ? px.height / (2 * half) : 0;
    }
    const Mat4& w = transform().localToWorld();
    // The length of the transformed y axis, so rotation has no effect and a negative scale still
    // gives a positive height.
    float scaleY = Vec3(w.m[1][0], w.m[1][1], w.m[1][2]).Length();
    height_ = float(effectiveFontSize()) * characterSize / 10 * scaleY * perUnit;
  }
  const float desired = height_;
  int current = raster_.texture() ? raster_.style().pixelSize : 0;
  // The choice depends on these two values alone, so it is reused while both stay the same.
  if (desired != chosenFor_ || current != chosenFrom_) {
    chosenFor_ = desired;
    chosenFrom_ = current;
    chosen_ = ChooseTextPixelSize(desired, current);
  }
  int size = chosen_;
  if (size <= 0) size = effectiveFontSize();
  Resolve(size);
}

bool TextMesh::GeometryChanged() const {
  // The raster keeps its old texture until Resolve() runs, so comparing textures alone would miss
  // a new text.
  if (text != builtText_) return true;
  // Must stay the same expression as builtScale_ in BuildGeometry(), because the two are compared
  // exactly; a rounding difference would rebuild on each use.
  float perPixel = characterSize / 10 * float(effectiveFontSize()) / float(std::max(1, raster_.style().pixelSize));
  return raster_.texture() != builtTexture_ || anchor != builtAnchor_ || perPixel != builtScale_;
}

void TextMesh::BuildGeometry(RenderGeometry& g) {
  g.Clear();
  // Asked for before a camera drew the current text (bounds): keep the raster
  // size, or use the natural one.
  Resolve(raster_.texture() ? raster_.style().pixelSize : effectiveFontSize());
  builtText_ = text;
  builtTexture_ = raster_.texture();
  builtAnchor_ = anchor;
  builtScale_ = characterSize / 10 * float(effectiveFontSize()) / float(std::max(1, raster_.style().pixelSize));
  if (!builtTexture_) return;
  float w = float(builtTexture_->width()) * builtScale_, h = float(builtTexture_->height()) * builtScale_;
  // Column 0 starts the text at the origin, 1 centres it and 2 ends it there. Row 0 likewise hangs
  // it below the origin, and 2 stands it above.
  float x0 = -w * 0.5f * float(AnchorColumn(anchor));
  float y1 = h * 0.5f * float(AnchorRow(anchor));
  float x1 = x0 + w, y0 = y1 - h;
  const Mat4& world = transform().localToWorld();
  auto corner = [&](float x, float y, float u, float v) {
    GeometryVertex gv;
    gv.position = world.MultiplyPoint3x4({x, y, 0});
    gv.uv = {u, v};
    return gv;
  };
  // v is 0 at the top corners, and the uvs go in directly without DrawnUv().
  GeometryVertex tl = corner(x0, y1, 0, 0), tr = corner(x1, y1, 1, 0), br = corner(x1, y0, 1, 1),
                 bl = corner(x0, y0, 0, 1);
  g.Begin(builtTexture_, 0, false);
  g.AddQuad(tl, tr, br, bl);
  g.End();
  g.ComputeBounds();
}

}  // namespace eng
