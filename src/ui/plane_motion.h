#pragma once
// The arithmetic of the draggable planes: where a swipe lands among the pages, and
// one frame of a scrolling plane's glide with its spring back inside its limits.

namespace ui {

namespace plane_motion {

// A swipe shorter than this share of the screen width keeps the current page.
constexpr float kPageTurnShare = 0.125f;
// A drag of the swiping plane moves it only past this many world units.
constexpr float kDragDeadZone = 0.5f;
// The glide keeps this share of its speed each frame, and stops below kGlideStop.
constexpr float kGlideFriction = 0.89f;
constexpr float kGlideStop = 0.00001f;
// Each frame outside its limits closes this share of the gap.
constexpr float kSpringShare = 1.0f / 20.0f;

// The page index (0-based) a released swipe settles on. `nearestIndex` is the page
// nearest the camera now; while that is still the current page, a drag longer than
// an eighth of the screen turns one page (left drag: next page).
int SnapIndex(int currentIndex, int nearestIndex, float dragX, float screenWidth, int pageCount);

struct Glide {
  float speed = 0;   // world units per frame
  bool gliding = false;
};
// One frame of the scrolling plane's glide: returns its new y. `restY` is the
// lowest it may sit; its lower edge (y - height / 2) may not rise above bottomBarY.
float GlideStep(float y, Glide& g, float restY, float bottomBarY, float height);

// A stored scroll position brought inside the limits the glide keeps (0, no
// position, for a value that is not a number or infinite). Without a bottom bar
// (`bottomBarY` the largest float) the plane may rise by its own height.
float StoredScrollY(float stored, float restY, float bottomBarY, float height);

}  // namespace plane_motion

}  // namespace ui
