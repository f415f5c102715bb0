#pragma once
// A texture: a named buffer of RGBA pixels (8 bits a channel, row 0 at the top).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Texture {
 public:
  // Fills the pixels (width * height * 4 bytes, all clear when it is called).
  using Painter = std::function<void(std::vector<uint8_t>& rgba)>;

  Texture(std::string name, int width, int height);
  // A picture painted the first time its pixels are read (by the renderer when it
  // is first drawn): one that is never shown, such as a dialog's that stays
  // closed, costs no time and no memory.
  Texture(std::string name, int width, int height, Painter painter);
  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // RGBA bytes, width * height * 4; call MarkChanged() after writing them.
  std::vector<uint8_t>& pixels() {
    if (painter_) Paint();
    return pixels_;
  }
  const std::vector<uint8_t>& pixels() const {
    if (painter_) Paint();
    return pixels_;
  }
  // False while the pixels are still to be painted.
  bool painted() const { return !painter_; }
  void SetPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
  void Fill(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
  void MarkChanged() { ++version_; }
  // Bumped on every change: the renderer's texture cache uploads again when it moves.
  uint64_t version() const { return version_; }
  // A process-wide id that the renderer's cache keys on.
  uint64_t id() const { return id_; }
  bool smooth = true;  // linear filtering

 private:
  void Paint() const;
  std::string name_;
  int width_, height_;
  mutable std::vector<uint8_t> pixels_;
  mutable Painter painter_;
  uint64_t version_ = 1;
  uint64_t id_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace eng
