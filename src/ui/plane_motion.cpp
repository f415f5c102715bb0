/*
 * Works only on its arguments, with GlideStep updating the caller's Glide in place, so the planes
 * keep their own position and state.
 */
#include "ui/plane_motion.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ui {

namespace plane_motion {

int SnapIndex(int currentIndex, int nearestIndex, float dragX, float screenWidth, int pageCount) {
  if (pageCount <= 0) return -1;
  if (nearestIndex != currentIndex) return nearestIndex;
  int index = currentIndex;
  // With a screen width of 8 the threshold is 1: a drag of -1.5 from index 2 gives 3, and the
  // clamp below holds the last page in place.
  if (std::fabs(dragX) > screenWidth * kPageTurnShare) index += dragX < 0 ? 1 : -1;
  return std::clamp(index, 0, pageCount - 1);
}

float GlideStep(float y, Glide& g, float restY, float bottomBarY, float height) {
  y += g.speed;
  g.speed *= kGlideFriction;
  if (g.speed > -kGlideStop && g.speed < kGlideStop) g.gliding = false;
  // The spring replaces the glide speed for the next frame: with restY 0 and y -2 it becomes 0.1.
  if (y < restY)
    g.speed = (restY - y) * kSpringShare;
  else if (y - height / 2 > bottomBarY)
    g.speed = (bottomBarY + height / 2 - y) * kSpringShare;
  return y;
}

float StoredScrollY(float stored, float restY, float bottomBarY, float height) {
  if (!std::isfinite(stored) || stored == 0) return 0;
  const bool hasBar = bottomBarY < std::numeric_limits<float>::max();
  const float top = hasBar ? bottomBarY + height / 2 : restY + height;
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp
  // requires.
  return std::clamp(stored, restY, std::max(restY, top));
}

}  // namespace plane_motion

}  // namespace ui
