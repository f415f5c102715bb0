/*
 * Keeps RGBA pixels that are either cleared at construction or painted later by a stored painter.
 * Both constructors raise sizes below 1 to 1 and draw a fresh id from one atomic counter. A
 * waiting painter runs before the first pixel is written, so that write lands on top of the
 * picture.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <atomic>

namespace eng {

static std::atomic<uint64_t> gNextTextureId{1};

Texture::Texture(std::string name, int width, int height)
    : name_(std::move(name)),
      width_(std::max(1, width)),
      height_(std::max(1, height)),
      pixels_(size_t(width_) * height_ * 4, 0),
      id_(gNextTextureId++) {}

Texture::Texture(std::string name, int width, int height, Painter painter)
    : name_(std::move(name)),
      width_(std::max(1, width)),
      height_(std::max(1, height)),
      painter_(std::move(painter)),
      id_(gNextTextureId++) {}

void Texture::Paint() const {
  // Taken first: a painter that reads the pixels sees them clear, not itself again.
  Painter paint = std::move(painter_);
  // A moved-from std::function may still hold something, and painted() goes by this member, so it
  // is emptied explicitly.
  painter_ = nullptr;
  pixels_.assign(size_t(width_) * size_t(height_) * 4, 0);
  if (paint) paint(pixels_);
}

void Texture::SetPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  if (painter_) Paint();
  uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
  p[0] = r;
  p[1] = g;
  p[2] = b;
  p[3] = a;
}

void Texture::Fill(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  if (painter_) Paint();
  for (size_t i = 0; i < pixels_.size(); i += 4) {
    pixels_[i] = r;
    pixels_[i + 1] = g;
    pixels_[i + 2] = b;
    pixels_[i + 3] = a;
  }
  MarkChanged();
}

}  // namespace eng
