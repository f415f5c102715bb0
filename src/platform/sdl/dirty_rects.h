#pragma once
// The parts of the window a frame must draw again, as a few rectangles rather
// than one box around them all: a card flying by the stock and the clock ticking
// in the top bar are two small rectangles, not most of the window between them.
#include <SDL.h>

#include <vector>

namespace platform {

class DirtyRects {
 public:
  // A window of that size in pixels; rectangles are clamped to it.
  DirtyRects(int width, int height) : width_(width), height_(height) {}
  // Something drawn over that box (window pixels, top-left origin) changed. A box
  // that is not finite makes the whole window dirty.
  void Add(float x0, float y0, float x1, float y1);
  bool empty() const { return !whole_ && rects_.empty(); }
  bool whole() const { return whole_; }
  // Apart from each other (those that touched were joined), none off the window.
  const std::vector<SDL_Rect>& rects() const { return rects_; }
  // The box around them all.
  SDL_Rect bounds() const;
  // The pixels they hold (the whole window's when it is all dirty).
  long long area() const;

 private:
  void Join(SDL_Rect r);
  int width_, height_;
  bool whole_ = false;
  std::vector<SDL_Rect> rects_;
};

}  // namespace platform
