/*
 * Owns a cairo image surface with its drawing context, and converts what was drawn into the
 * straight RGBA bytes of a texture. The surface stays as it is, so it can be drawn on and copied
 * again.
 */
#include "content/board/cairo_texture.h"

#include <cmath>

namespace content::board {

CairoCanvas::CairoCanvas(int width, int height)
    : width_(width > 0 ? width : 1),
      height_(height > 0 ? height : 1),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_)),
      cr_(cairo_create(surface_)) {}

CairoCanvas::~CairoCanvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

eng::TexturePtr CairoCanvas::ToTexture(const std::string& name) const {
  auto tex = std::make_shared<eng::Texture>(name, width_, height_);
  CopyTo(tex->pixels());
  tex->MarkChanged();
  return tex;
}

void CairoCanvas::CopyTo(std::vector<uint8_t>& px) const {
  // Cairo must finish pending drawing before its pixel memory is read directly.
  cairo_surface_flush(surface_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  px.resize(size_t(width_) * size_t(height_) * 4);
  for (int y = 0; y < height_; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
    for (int x = 0; x < width_; ++x) {
      const uint32_t argb = row[x];
      const uint32_t a = argb >> 24;
      uint32_t r = (argb >> 16) & 0xff, g = (argb >> 8) & 0xff, b = argb & 0xff;
      // cairo keeps colours premultiplied by alpha; textures hold them straight.
      if (a > 0 && a < 255) {
        // Adding half of alpha rounds to nearest: 64 at alpha 128 gives (16320 + 64) / 128 = 128.
        r = (r * 255 + a / 2) / a;
        g = (g * 255 + a / 2) / a;
        b = (b * 255 + a / 2) / a;
      }
      uint8_t* p = &px[(size_t(y) * size_t(width_) + size_t(x)) * 4];
      p[0] = uint8_t(r > 255 ? 255 : r);
      p[1] = uint8_t(g > 255 ? 255 : g);
      p[2] = uint8_t(b > 255 ? 255 : b);
      p[3] = uint8_t(a);
    }
  }
}

// Only adds a closed path; filling or stroking is up to the caller. Each cairo_arc draws a line
// from the previous arc's end, which makes the straight sides, so the corners must stay in this
// order.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
  const double pi = 3.14159265358979323846;
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
  cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
  cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
  cairo_close_path(cr);
}

}  // namespace content::board
