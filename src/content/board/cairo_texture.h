#pragma once
// Drawing textures with cairo: a canvas the caller draws on, turned into an
// engine texture (straight RGBA, row 0 at the top).
#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/texture.h"

namespace content::board {

class CairoCanvas {
 public:
  CairoCanvas(int width, int height);
  ~CairoCanvas();
  CairoCanvas(const CairoCanvas&) = delete;
  CairoCanvas& operator=(const CairoCanvas&) = delete;

  cairo_t* cr() const { return cr_; }
  int width() const { return width_; }
  int height() const { return height_; }
  eng::TexturePtr ToTexture(const std::string& name) const;
  // The picture as straight RGBA, row 0 at the top, into `rgba` (resized to fit).
  void CopyTo(std::vector<uint8_t>& rgba) const;

 private:
  int width_, height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// A rounded rectangle path.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);

}  // namespace content::board
