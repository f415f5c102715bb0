#include "content/art/app_icon.h"

#include <cairo-svg.h>
#include <cairo.h>

#include "content/art/suit_paths.h"
#include "content/board/cairo_texture.h"

namespace content::art {
namespace {

constexpr double kPi = 3.14159265358979323846;

// One card, centred on the current origin, with a large suit symbol.
void Card(cairo_t* cr, double w, double h, Suit suit) {
  cairo_save(cr);
  cairo_translate(cr, w * 0.05, h * 0.04);
  board::RoundedRect(cr, -w / 2, -h / 2, w, h, w * 0.1);
  cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
  cairo_fill(cr);
  cairo_restore(cr);
  board::RoundedRect(cr, -w / 2, -h / 2, w, h, w * 0.1);
  cairo_set_source_rgb(cr, 0.99, 0.98, 0.95);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, w * 0.03);
  cairo_set_source_rgb(cr, 0.55, 0.5, 0.4);
  cairo_stroke(cr);
  const Rgb ink = SuitInk(suit);
  cairo_save(cr);
  cairo_scale(cr, w * 0.6, w * 0.6);
  SuitPath(cr, suit);
  cairo_restore(cr);
  cairo_set_source_rgb(cr, ink.r, ink.g, ink.b);
  cairo_fill(cr);
}

// The icon on any surface, `s` units square: the PNG and the SVG are one drawing.
void DrawAppIcon(cairo_t* cr, double s) {
  // The felt: a rounded square with a soft light in the middle.
  board::RoundedRect(cr, s * 0.04, s * 0.04, s * 0.92, s * 0.92, s * 0.18);
  cairo_pattern_t* felt = cairo_pattern_create_radial(s / 2, s * 0.45, s * 0.05, s / 2, s / 2, s * 0.6);
  cairo_pattern_add_color_stop_rgb(felt, 0, 0.16, 0.58, 0.32);
  cairo_pattern_add_color_stop_rgb(felt, 1, 0.05, 0.3, 0.15);
  cairo_set_source(cr, felt);
  cairo_fill(cr);
  cairo_pattern_destroy(felt);
  // Three peaks: the middle card highest, the outer two leaning out.
  const double w = s * 0.3, h = w * 1.4;
  struct Placed {
    double x, y, degrees;
    Suit suit;
  };
  for (const Placed& p : {Placed{0.27, 0.6, -14, Suit::Spade}, Placed{0.73, 0.6, 14, Suit::Diamond},
                          Placed{0.5, 0.45, 0, Suit::Heart}}) {
    cairo_save(cr);
    cairo_translate(cr, s * p.x, s * p.y);
    cairo_rotate(cr, p.degrees * kPi / 180);
    Card(cr, w, h, p.suit);
    cairo_restore(cr);
  }
}

}  // namespace

bool WriteAppIconPng(const std::filesystem::path& file, int size, std::string& error) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(surface);
  DrawAppIcon(cr, size);
  cairo_destroy(cr);
  const cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    error = cairo_status_to_string(status);
    return false;
  }
  return true;
}

bool WriteAppIconSvg(const std::filesystem::path& file, std::string& error) {
  constexpr double kUnits = 256;
  cairo_surface_t* surface = cairo_svg_surface_create(file.c_str(), kUnits, kUnits);
  // Pixels rather than points, so the picture's size reads as the art's own units.
  cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);
  cairo_t* cr = cairo_create(surface);
  DrawAppIcon(cr, kUnits);
  cairo_destroy(cr);
  // The file is written as the surface finishes; a failed write shows only then.
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    error = cairo_status_to_string(status);
    return false;
  }
  return true;
}

}  // namespace content::art
