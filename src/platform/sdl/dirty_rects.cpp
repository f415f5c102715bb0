#include "platform/sdl/dirty_rects.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Two pixels of margin: the software rasteriser widens edges by up to one, and
// filtering reaches one texel beyond.
constexpr int kMargin = 2;
// Rectangles this close are drawn as one: each costs a walk over the list.
constexpr int kGap = 8;
// Past this many, one box around them all is cheaper than the walks.
constexpr size_t kMaxRects = 16;

bool Near(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x - kGap < b.x + b.w && b.x - kGap < a.x + a.w && a.y - kGap < b.y + b.h && b.y - kGap < a.y + a.h;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

void DirtyRects::Add(float x0, float y0, float x1, float y1) {
  if (whole_) return;
  if (!(std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1))) {
    whole_ = true;
    rects_.clear();
    return;
  }
  // Clamped as floats first: a box far past the window must not overflow an int.
  auto clampX = [&](float v) { return std::clamp(v, -float(kMargin), float(width_ + kMargin)); };
  auto clampY = [&](float v) { return std::clamp(v, -float(kMargin), float(height_ + kMargin)); };
  const int left = std::max(0, int(std::floor(clampX(x0))) - kMargin);
  const int top = std::max(0, int(std::floor(clampY(y0))) - kMargin);
  const int right = std::min(width_, int(std::ceil(clampX(x1))) + kMargin);
  const int bottom = std::min(height_, int(std::ceil(clampY(y1))) + kMargin);
  if (right <= left || bottom <= top) return;  // only off the window
  Join({left, top, right - left, bottom - top});
}

void DirtyRects::Join(SDL_Rect r) {
  // A joined rectangle may now reach others: keep joining until it reaches none.
  for (bool joined = true; joined;) {
    joined = false;
    for (size_t i = 0; i < rects_.size(); ++i) {
      if (!Near(rects_[i], r)) continue;
      r = Union(rects_[i], r);
      rects_[i] = rects_.back();
      rects_.pop_back();
      joined = true;
      break;
    }
  }
  rects_.push_back(r);
  if (rects_.size() > kMaxRects) {
    const SDL_Rect all = bounds();
    rects_.assign(1, all);
  }
}

long long DirtyRects::area() const {
  if (whole_) return (long long)width_ * height_;
  long long a = 0;
  for (const SDL_Rect& r : rects_) a += (long long)r.w * r.h;
  return a;
}

SDL_Rect DirtyRects::bounds() const {
  if (whole_) return {0, 0, width_, height_};
  if (rects_.empty()) return {};
  SDL_Rect b = rects_[0];
  for (const SDL_Rect& r : rects_) b = Union(b, r);
  return b;
}

}  // namespace platform
