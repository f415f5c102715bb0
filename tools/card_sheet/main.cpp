// Developer tool: builds the card gallery through the real card mesh builder and
// rasterises the meshes' textured triangles with cairo into a PNG, so the picture
// shows what the game will draw, not just the atlas.
//
//   card_sheet OUT.png [--size WxH] [--zoom X Y HALFHEIGHT] [--art-height PIXELS]
//                      [--atlas ATLAS.png]
// --zoom looks at world point (X, Y) with HALFHEIGHT world units above and below;
// --art-height draws the art for another display height than the sheet's.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/game_engine.h"
#include "content/art/card_art.h"
#include "content/card_gallery_scene.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/renderers.h"
#include "engine/view/camera.h"

namespace {

struct TintKey {
  uint64_t texture;
  uint32_t rgba;
  bool operator<(const TintKey& o) const { return texture != o.texture ? texture < o.texture : rgba < o.rgba; }
};

uint8_t Byte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// The texture multiplied by a vertex colour, as a premultiplied cairo image.
cairo_surface_t* Tinted(const eng::Texture& tex, eng::Color c, std::map<TintKey, cairo_surface_t*>& cache) {
  const TintKey key{tex.id(), uint32_t(Byte(c.r)) << 24 | uint32_t(Byte(c.g)) << 16 | uint32_t(Byte(c.b)) << 8 |
                                  Byte(c.a)};
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, tex.width(), tex.height());
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < tex.height(); ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
    for (int x = 0; x < tex.width(); ++x) {
      const uint8_t* p = &tex.pixels()[(size_t(y) * tex.width() + x) * 4];
      const float a = p[3] / 255.0f * c.a;
      const uint32_t A = Byte(a), R = Byte(p[0] / 255.0f * c.r * a), G = Byte(p[1] / 255.0f * c.g * a),
                     B = Byte(p[2] / 255.0f * c.b * a);
      row[x] = A << 24 | R << 16 | G << 8 | B;
    }
  }
  cairo_surface_mark_dirty(s);
  cache[key] = s;
  return s;
}

struct Tri {
  double sx[3], sy[3];  // screen, y down
  double tx[3], ty[3];  // texture pixels, y down
};

void DrawTriangle(cairo_t* cr, cairo_surface_t* image, const Tri& t) {
  // Without anti-aliasing, as a GPU fills triangles: no seams between neighbours,
  // and the card's outline shows the steps the game will show.
  cairo_new_path(cr);
  cairo_move_to(cr, t.sx[0], t.sy[0]);
  cairo_line_to(cr, t.sx[1], t.sy[1]);
  cairo_line_to(cr, t.sx[2], t.sy[2]);
  cairo_close_path(cr);

  // Texture space -> screen space, from the three corners.
  const double a = t.tx[1] - t.tx[0], b = t.tx[2] - t.tx[0], c = t.ty[1] - t.ty[0], d = t.ty[2] - t.ty[0];
  const double det = a * d - b * c;
  cairo_pattern_t* pat = cairo_pattern_create_for_surface(image);
  cairo_pattern_set_filter(pat, CAIRO_FILTER_BILINEAR);  // as the game's renderer filters
  cairo_pattern_set_extend(pat, CAIRO_EXTEND_PAD);
  if (std::fabs(det) < 1e-9) {
    // A fan triangle with two corners on one texel: it shows that texel's colour.
    cairo_matrix_t m;
    cairo_matrix_init_translate(&m, (t.tx[0] + t.tx[1] + t.tx[2]) / 3, (t.ty[0] + t.ty[1] + t.ty[2]) / 3);
    cairo_matrix_scale(&m, 1e-6, 1e-6);
    cairo_pattern_set_matrix(pat, &m);
  } else {
    const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    const double sa = t.sx[1] - t.sx[0], sb = t.sx[2] - t.sx[0], sc = t.sy[1] - t.sy[0], sd = t.sy[2] - t.sy[0];
    cairo_matrix_t m;  // texture -> screen
    m.xx = sa * ia + sb * ic;
    m.xy = sa * ib + sb * id;
    m.yx = sc * ia + sd * ic;
    m.yy = sc * ib + sd * id;
    m.x0 = t.sx[0] - (m.xx * t.tx[0] + m.xy * t.ty[0]);
    m.y0 = t.sy[0] - (m.yx * t.tx[0] + m.yy * t.ty[0]);
    if (cairo_matrix_invert(&m) != CAIRO_STATUS_SUCCESS) {
      cairo_pattern_destroy(pat);
      return;
    }
    cairo_pattern_set_matrix(pat, &m);
  }
  cairo_set_source(cr, pat);
  cairo_fill(cr);
  cairo_pattern_destroy(pat);
}

void WriteTexture(const eng::Texture& tex, const char* path) {
  std::map<TintKey, cairo_surface_t*> cache;
  cairo_surface_t* s = Tinted(tex, eng::Color::White(), cache);
  cairo_surface_write_to_png(s, path);
  cairo_surface_destroy(s);
}

}  // namespace

int main(int argc, char** argv) {
  std::string out = "card_sheet.png";
  int width = 1920, height = 1080;
  bool zoom = false;
  float zx = 0, zy = 0, zh = 5;
  const char* atlasOut = nullptr;
  int artHeight = 0;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--size") && i + 1 < argc) {
      std::sscanf(argv[++i], "%dx%d", &width, &height);
    } else if (!std::strcmp(argv[i], "--zoom") && i + 3 < argc) {
      zoom = true;
      zx = std::stof(argv[++i]);
      zy = std::stof(argv[++i]);
      zh = std::stof(argv[++i]);
    } else if (!std::strcmp(argv[i], "--art-height") && i + 1 < argc) {
      artHeight = std::atoi(argv[++i]);
    } else if (!std::strcmp(argv[i], "--atlas") && i + 1 < argc) {
      atlasOut = argv[++i];
    } else {
      out = argv[i];
    }
  }

  eng::EngineOptions opts;
  opts.clock = std::make_shared<eng::ManualClock>();
  opts.displayWidth = width;
  opts.displayHeight = height;
  std::unique_ptr<eng::Engine> made = app::MakeGameEngine(app::GameEngineOptions(opts, false));
  eng::Engine& engine = *made;
  content::art::RegisterCardArt(engine, artHeight > 0 ? artHeight : height);
  content::RegisterCardGalleryScene(engine);
  if (!engine.LoadSceneNow("CardGallery")) return 1;
  engine.Frame();  // the cards build on their first frame

  if (atlasOut)
    if (auto tex = engine.resources().Get<eng::Texture>(content::art::kCardAtlasName)) WriteTexture(*tex, atlasOut);

  eng::Camera* cam = eng::Camera::main();
  if (!cam) return 1;
  if (zoom) {
    cam->transform().SetPosition({zx, zy, -10});
    cam->orthographicSize = zh;
  }

  cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(target);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_source_rgb(cr, cam->backgroundColor.r, cam->backgroundColor.g, cam->backgroundColor.b);
  cairo_paint(cr);

  // Far objects first, as the render list orders them.
  std::vector<eng::MeshRenderer*> renderers = engine.FindObjectsOfType<eng::MeshRenderer>();
  auto depth = [&](eng::MeshRenderer* r) { return cam->WorldToViewportPoint(r->transform().position()).z; };
  std::stable_sort(renderers.begin(), renderers.end(),
                   [&](auto* a, auto* b) { return depth(a) > depth(b); });

  std::map<TintKey, cairo_surface_t*> cache;
  int drawn = 0, culled = 0;
  for (eng::MeshRenderer* r : renderers) {
    auto* filter = r->gameObject()->GetComponent<eng::MeshFilter>();
    if (!filter || !filter->mesh || r->materials.empty()) continue;
    const eng::Mesh& mesh = *filter->mesh;
    std::vector<eng::Vec3> screen;
    for (const eng::Vec3& v : mesh.vertices) {
      eng::Vec3 p = cam->WorldToScreenPoint(r->transform().TransformPoint(v));
      screen.push_back({p.x, float(height) - p.y, p.z});
    }
    for (int k = 0; k < mesh.subMeshCount(); ++k) {
      const auto& mat = r->materials[size_t(std::min<int>(k, int(r->materials.size()) - 1))];
      if (!mat || !mat->mainTexture) continue;
      const eng::Texture& tex = *mat->mainTexture;
      const auto& tris = mesh.subMeshes[size_t(k)];
      for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        Tri t;
        for (int j = 0; j < 3; ++j) {
          const int vi = tris[i + size_t(j)];
          t.sx[j] = screen[size_t(vi)].x;
          t.sy[j] = screen[size_t(vi)].y;
          t.tx[j] = mesh.uv[size_t(vi)].x * tex.width();
          t.ty[j] = (1 - mesh.uv[size_t(vi)].y) * tex.height();
        }
        // Clockwise for the viewer is the front; with y down that is a positive area.
        const double area = (t.sx[1] - t.sx[0]) * (t.sy[2] - t.sy[0]) - (t.sx[2] - t.sx[0]) * (t.sy[1] - t.sy[0]);
        if (area <= 0) {
          ++culled;
          continue;
        }
        const eng::Color c = mesh.colors.empty() ? eng::Color::White() : mesh.colors[size_t(tris[i])];
        DrawTriangle(cr, Tinted(tex, c, cache), t);
        ++drawn;
      }
    }
  }
  cairo_destroy(cr);
  cairo_surface_write_to_png(target, out.c_str());
  cairo_surface_destroy(target);
  for (auto& [k, s] : cache) cairo_surface_destroy(s);
  std::printf("%s: %d triangles drawn, %d back faces culled\n", out.c_str(), drawn, culled);
  return 0;
}
