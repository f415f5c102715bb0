/*
 * Turns styled text into sizes and into white textures whose alpha holds the glyph coverage.
 * Measure and Rasterize share one layout pass on a tiny scratch surface, which splits the text
 * into lines and works out their metrics, so a measured size matches the texture's unless the
 * texture is clipped. Rasterize then draws the same lines on a second surface and copies its
 * coverage bytes out. Both passes set the font through one helper, because positions computed with
 * another face or size would not fit the drawn glyphs.
 */
#include "platform/desktop/cairo_text_service.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "engine/core/log.h"

namespace platform {
namespace {

constexpr int kMaxSide = 4096;  // larger text would be a mistake; clamp it
constexpr int kPad = 2;         // room for anti-aliased edges

struct Layout {
  // Runs parallel to widths: widths[i] is the advance of lines[i], and Rasterize indexes both with
  // one counter.
  std::vector<std::string> lines;
  std::vector<double> widths;
  double ascent = 0, descent = 0, lineHeight = 0;
  double width = 0, height = 0;
};

void SetFont(cairo_t* cr, const eng::TextStyle& s) {
  std::string face = s.font.empty() ? "DejaVu Sans" : s.font;
  bool bold = s.fontStyle == eng::FontStyle::Bold || s.fontStyle == eng::FontStyle::BoldAndItalic;
  bool italic = s.fontStyle == eng::FontStyle::Italic || s.fontStyle == eng::FontStyle::BoldAndItalic;
  cairo_select_font_face(cr, face.c_str(), italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  // A size of 0 or less is drawn at 1 and anything over 1024 at 1024.
  cairo_set_font_size(cr, std::clamp(s.pixelSize, 1, 1024));
}

double Advance(cairo_t* cr, const std::string& s) {
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  // The advance counts spaces too; the ink width of the extents would leave out trailing ones.
  return e.x_advance;
}

Layout MakeLayout(cairo_t* cr, const std::string& text, const eng::TextStyle& s) {
  Layout l;
  SetFont(cr, s);
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  l.ascent = fe.ascent;
  l.descent = fe.descent;
  // The floor of 0.1 keeps the step between lines positive when the style's spacing is zero or
  // negative.
  l.lineHeight = fe.height * std::max(0.1f, s.lineSpacing);
  std::istringstream in(text);
  std::string para;
  while (std::getline(in, para)) {
    if (!para.empty() && para.back() == '\r') para.pop_back();
    if (s.wrapWidth <= 0) {
      l.lines.push_back(para);
      continue;
    }
    // Break at spaces so that each line fits the wrap width.
    std::istringstream words(para);
    std::string word, line;
    // Reading by words drops indentation and runs of spaces in wrapped text. An empty paragraph
    // gives no words and still becomes one empty line after the loop.
    while (words >> word) {
      std::string candidate = line.empty() ? word : line + " " + word;
      // With a wrap width of 100, a line measuring 95 stays, and a word that would take it to 150
      // starts the next one. The test for an empty line lets a word wider than the limit stand
      // whole on its own line.
      if (!line.empty() && Advance(cr, candidate) > s.wrapWidth) {
        l.lines.push_back(line);
        line = word;
      } else {
        line = candidate;
      }
    }
    l.lines.push_back(line);
  }
  // Empty text counts as one empty line; without it size() - 1 below would wrap around.
  if (l.lines.empty()) l.lines.push_back("");
  for (auto& line : l.lines) {
    double w = Advance(cr, line);
    l.widths.push_back(w);
    l.width = std::max(l.width, w);
  }
  // Ascent 15, descent 5 and line height 24 give three lines a height of 15 + 5 + 2 * 24 = 68.
  l.height = l.ascent + l.descent + l.lineHeight * double(l.lines.size() - 1);
  return l;
}

// Lays the text out on a scratch surface, only to measure it.
Layout Measured(const std::string& text, const eng::TextStyle& style) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(surface);
  Layout l = MakeLayout(cr, text, style);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return l;
}

}  // namespace

eng::Vec2 CairoTextService::Measure(const std::string& text, const eng::TextStyle& style) {
  Layout l = Measured(text, style);
  return {float(std::ceil(l.width) + 2 * kPad), float(std::ceil(l.height) + 2 * kPad)};
}

eng::TexturePtr CairoTextService::Rasterize(const std::string& text, const eng::TextStyle& style) {
  Layout l = Measured(text, style);

  int w = int(std::ceil(l.width)) + 2 * kPad;
  int h = int(std::ceil(l.height)) + 2 * kPad;
  if (w > kMaxSide || h > kMaxSide) {
    eng::log::Warn("Text: \"{}\" at {} px would be {}x{} pixels; clipped to {}", text.substr(0, 40), style.pixelSize,
                   w, h, kMaxSide);
    w = std::min(w, kMaxSide);
    h = std::min(h, kMaxSide);
  }
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
  // Cairo reports a failed creation through the surface's status, not a null pointer. Callers get
  // a null texture then.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return nullptr;
  }
  cairo_t* cr = cairo_create(surface);
  SetFont(cr, style);
  cairo_font_options_t* fo = cairo_font_options_create();
  cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_SLIGHT);
  cairo_set_font_options(cr, fo);
  cairo_font_options_destroy(fo);
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  for (size_t i = 0; i < l.lines.size(); ++i) {
    double x = kPad;
    // With a widest line of 100, a line of 60 moves right by 20 when centred and by 40 when
    // right-aligned.
    if (style.alignment == eng::TextAlignment::Center) x += (l.width - l.widths[i]) / 2;
    if (style.alignment == eng::TextAlignment::Right) x += l.width - l.widths[i];
    // Cairo places text by its baseline, so the first line sits one ascent below the padding.
    double y = kPad + l.ascent + l.lineHeight * double(i);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, l.lines[i].c_str());
  }
  // Pending drawing has to reach the memory before its bytes are read directly.
  cairo_surface_flush(surface);

  auto tex = std::make_shared<eng::Texture>("text:" + text.substr(0, 32), w, h);
  const unsigned char* src = cairo_image_surface_get_data(surface);
  // Cairo may pad its rows, so the source steps by stride while the texture steps by w.
  int stride = cairo_image_surface_get_stride(surface);
  auto& px = tex->pixels();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &px[(size_t(y) * w + x) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = src[y * stride + x];
    }
  tex->MarkChanged();
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return tex;
}

}  // namespace platform
