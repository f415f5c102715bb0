/*
 * Paints the light, cloud and leaf textures with cairo and caches them by name in the engine's
 * resources. The public functions clamp the wanted size, build a name from it and pass a painter
 * to Cached, which runs it only when that name is not held yet. The two strip painters place soft
 * shapes through InColumn, which clips them to one column, and take their variation from a Scatter
 * with a fixed seed. The order of the Scatter calls is therefore part of the picture.
 */
#include "content/art/drift_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include <fmt/format.h>

#include "content/art/ui_art.h"
#include "content/art/ui_palette.h"
#include "content/board/cairo_texture.h"
#include "engine/core/engine.h"

namespace content::art {
namespace {

constexpr double kPi = 3.14159265358979323846;

// The pictures are the same on every run: a fixed sequence, not the game's
// random source (which would shift the deals of a seeded run).
class Scatter {
 public:
  explicit Scatter(uint32_t seed) : s_(seed) {}
  double Next() {
    // Unsigned arithmetic wraps at 32 bits, which the sequence relies on. The low 8 bits are
    // dropped and the remaining 24 divided by 2^24, so the result is at least 0 and always below
    // 1.
    s_ = s_ * 1664525u + 1013904223u;
    return double(s_ >> 8) / double(1u << 24);
  }
  double Range(double lo, double hi) { return lo + (hi - lo) * Next(); }

 private:
  uint32_t s_;
};

template <typename Draw>
eng::TexturePtr Cached(eng::Engine& e, const std::string& name, int w, int h, Draw draw) {
  // The name is the whole cache key: whatever changes the picture must be in it, or a texture
  // drawn for other arguments comes back.
  if (auto t = e.resources().Get<eng::Texture>(name)) return t;
  board::CairoCanvas canvas(w, h);
  draw(canvas.cr(), double(w), double(h));
  eng::TexturePtr tex = canvas.ToTexture(name);
  e.resources().Add<eng::Texture>(name, tex);
  return tex;
}

// The stop takes its opacity from `alpha`; the colour's own alpha is ignored.
void AddStop(cairo_pattern_t* p, double at, eng::Color c, double alpha) {
  cairo_pattern_add_color_stop_rgba(p, at, c.r, c.g, c.b, alpha);
}

// A soft round glow, fading to nothing at its rim; `squash` flattens it.
void Glow(cairo_t* cr, double x, double y, double radius, double squash, eng::Color c, double alpha) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // The scale is set before both the gradient and the circle are used, so they flatten together
  // and the fade still reaches zero exactly at the outline.
  cairo_scale(cr, 1, squash);
  cairo_pattern_t* p = cairo_pattern_create_radial(0, 0, 0, 0, 0, radius);
  AddStop(p, 0, c, alpha);
  AddStop(p, 0.45, c, alpha * 0.55);
  AddStop(p, 1, c, 0);
  cairo_set_source(cr, p);
  cairo_arc(cr, 0, 0, radius, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  cairo_restore(cr);
}

// Keeps what `draw` paints inside column i of n, off a clear lane at each side.
template <typename Draw>
void InColumn(cairo_t* cr, double w, double h, int i, int n, Draw draw) {
  // With a 200 pixel column the lane is 6 pixels, so painting is confined to the middle 188. The
  // floor of 2 keeps a lane in narrow tiles.
  const double cw = w / n, lane = std::max(2.0, cw * 0.03);
  cairo_save(cr);
  cairo_rectangle(cr, cw * i + lane, 0, cw - 2 * lane, h);
  cairo_clip(cr);
  draw(cw * i, cw);
  cairo_restore(cr);
}

void DrawLight(cairo_t* cr, double w, double h) {
  using namespace content::art::ui_palette;
  Scatter r(7);
  for (int i = 0; i < kDriftLightColumns; ++i)
    InColumn(cr, w, h, i, kDriftLightColumns, [&](double x0, double cw) {
      // A slanting shaft from above, brightest at the top and gone before the
      // bottom, soft at both sides.
      const double width = cw * r.Range(0.26, 0.36), slant = cw * 0.3;
      // The shaft's top right corner is at most 0.7 of the column across, and the slant adds 0.3
      // by the bottom. At nine tenths of the height that makes 0.97, the inner edge of a 3% lane,
      // and the fade below has reached zero there.
      const double x = x0 + cw * 0.1 + r.Range(0, cw * 0.6 - width);
      cairo_push_group(cr);
      cairo_pattern_t* across = cairo_pattern_create_linear(x, 0, x + width, 0);
      AddStop(across, 0, kFocusGlow, 0);
      AddStop(across, 0.5, kFocusGlow, 0.55);
      AddStop(across, 1, kFocusGlow, 0);
      // The shaft is sheared, so the gradient across it is too.
      cairo_matrix_t shear;
      // A pattern matrix maps drawing coordinates to pattern coordinates, hence the minus sign: at
      // y = h the point x + slant maps back to x, where the gradient starts.
      cairo_matrix_init(&shear, 1, 0, -slant / h, 1, 0, 0);
      cairo_pattern_set_matrix(across, &shear);
      cairo_set_source(cr, across);
      cairo_move_to(cr, x, 0);
      cairo_line_to(cr, x + width, 0);
      cairo_line_to(cr, x + width + slant, h);
      cairo_line_to(cr, x + slant, h);
      cairo_close_path(cr);
      cairo_fill(cr);
      cairo_pattern_destroy(across);
      cairo_pop_group_to_source(cr);
      cairo_pattern_t* down = cairo_pattern_create_linear(0, 0, 0, h);
      cairo_pattern_add_color_stop_rgba(down, 0, 0, 0, 0, 1);
      cairo_pattern_add_color_stop_rgba(down, 0.5, 0, 0, 0, 0.45);
      cairo_pattern_add_color_stop_rgba(down, 0.9, 0, 0, 0, 0);
      // The shaft was painted into a group so that this mask can multiply its sideways fade by the
      // downward one. Halfway down, the centre line has 0.55 * 0.45, about 0.25 opacity.
      cairo_mask(cr, down);
      cairo_pattern_destroy(down);
      // A warm pool where the light lands.
      // Wholly inside the column, so its lanes never cut it.
      const double radius = cw * 0.34;
      // The limits work out at 0.38 and 0.62 of the column's width, so the lower one stays below
      // the upper as clamp requires.
      const double gx = std::clamp(x + slant * 0.65 + width / 2, x0 + cw * 0.04 + radius, x0 + cw * 0.96 - radius);
      // The middle column gets no pool and takes no random number here. Drawing one there would
      // also shift the shaft of the column after it.
      if (i != 1) Glow(cr, gx, h * r.Range(0.58, 0.68), radius, 0.55, kRim, 0.35);
    });
}

void DrawClouds(cairo_t* cr, double w, double h) {
  using namespace content::art::ui_palette;
  Scatter r(11);
  for (int c = 0; c < kCloudBandColumns; ++c)
    InColumn(cr, w, h, c, kCloudBandColumns, [&](double x0, double cw) {
      // A wisp of overlapping flat puffs, thinning towards its ends.
      const double cx = x0 + cw / 2, cy = h * r.Range(0.35, 0.65), length = cw * r.Range(0.3, 0.36);
      for (int k = 0; k < 9; ++k) {
        // t runs from -0.5 to 0.5, so the puffs' centres spread over `length` on either side of
        // cx, and the factor 1 - |t| halves the radius at both ends before the lower limit
        // applies.
        const double t = double(k) / 8 - 0.5;
        const double x = cx + t * length * 2 + r.Range(-0.03, 0.03) * cw;
        const double y = cy + r.Range(-0.1, 0.1) * h;
        const double radius = std::min(cw * 0.2, h * r.Range(0.16, 0.28)) * (1 - std::fabs(t));
        Glow(cr, x, y, std::max(radius, cw * 0.06), 0.42, kInk, 0.3);
      }
    });
}

void DrawLeaf(cairo_t* cr, double s, int variant) {
  using namespace content::art::ui_palette;
  const eng::Color greenLight{0.36f, 0.62f, 0.36f, 1};
  const eng::Color amber{0.86f, 0.52f, 0.22f, 1};
  const eng::Color colours[kLeafVariants][2] = {{kRim, amber}, {greenLight, kPanelBottom}, {kFocus, kRim}};
  const eng::Color light = colours[variant][0], dark = colours[variant][1];
  cairo_save(cr);
  // Stem at the lower left, tip at the upper right.
  cairo_translate(cr, s * 0.16, s * 0.84);
  // y points down, so the negative angle turns the x axis towards the upper right. From here on
  // the leaf lies along x, from 0 at its base to `len` at its tip.
  cairo_rotate(cr, -kPi / 4);
  // `half` places the curve's control points; the blade itself bulges only to about three quarters
  // of it.
  const double len = s * 0.9, half = s * 0.2 + variant * s * 0.03;
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, len * 0.25, -half, len * 0.7, -half * 1.05, len, 0);
  cairo_curve_to(cr, len * 0.7, half * 1.05, len * 0.25, half, 0, 0);
  cairo_close_path(cr);
  cairo_pattern_t* p = cairo_pattern_create_linear(0, -half, 0, half);
  AddStop(p, 0, light, 1);
  AddStop(p, 1, dark, 1);
  cairo_set_source(cr, p);
  cairo_fill(cr);
  cairo_pattern_destroy(p);
  // The midrib and a few veins.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, std::max(1.0, s * 0.025));
  ui_art::SetColor(cr, {dark.r * 0.7f, dark.g * 0.7f, dark.b * 0.7f, 0.8f});
  cairo_move_to(cr, -len * 0.08, 0);
  cairo_line_to(cr, len * 0.92, 0);
  for (int v = 1; v <= 3; ++v) {
    const double x = len * 0.2 * v;
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x + len * 0.12, -half * 0.55);
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x + len * 0.12, half * 0.55);
  }
  cairo_set_line_width(cr, std::max(1.0, s * 0.012));
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace

int DriftTextureStep(float wantedPx, int maxPx) {
  const int step = 64;
  // Rounds to the nearest step: 95 gives 64 and 100 gives 128.
  const int px = int(std::lround(wantedPx / float(step))) * step;
  // A `maxPx` below 64 still gives 64, which also keeps clamp's bounds in order. The cap itself
  // need not be a multiple of 64: wanting 2000 with a cap of 1000 gives 1000.
  return std::clamp(px, step, std::max(step, maxPx));
}

eng::TexturePtr DriftLightTexture(eng::Engine& e, int heightPx) {
  const int h = std::max(16, heightPx), w = int(std::lround(h * kDriftLightAspect));
  return Cached(e, fmt::format("DriftLight{}", h), w, h, DrawLight);
}

eng::TexturePtr CloudBandTexture(eng::Engine& e, int heightPx) {
  const int h = std::max(16, heightPx), w = int(std::lround(h * kCloudBandAspect));
  return Cached(e, fmt::format("CloudBand{}", h), w, h, DrawClouds);
}

eng::TexturePtr LeafTexture(eng::Engine& e, int sizePx, int variant) {
  const int s = std::max(8, sizePx);
  // The variant indexes DrawLeaf's colour table, so it is brought into range before it reaches the
  // name or the painter.
  variant = std::clamp(variant, 0, kLeafVariants - 1);
  return Cached(e, fmt::format("Leaf{}_{}", variant, s), s, s,
                [variant](cairo_t* cr, double w, double) { DrawLeaf(cr, w, variant); });
}

}  // namespace content::art
