// The drifting layers behind the menus and the board keep the whole window
// covered at every shape, and while the window is resized, however far.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/physics/box_collider.h"
#include "engine/render/renderers.h"
#include "flow/flow_driver.h"
#include "layout/background_area.h"
#include "layout/parallax_zel.h"

namespace {

struct Span {
  float left, right, bottom, top;
};

// What the main camera shows at the depth of `o`.
Span ViewAt(const eng::GameObject& o) {
  const eng::Camera* cam = eng::Camera::main();
  const float d = o.transform().position().z - cam->transform().position().z;
  const eng::Vec3 lo = cam->ViewportToWorldPoint({0, 0, d}), hi = cam->ViewportToWorldPoint({1, 1, d});
  return {lo.x, hi.x, lo.y, hi.y};
}

void ExpectCovered(flow::Driver& d, const std::string& what) {
  eng::GameObject* area = d.t->FindIncludingInactive(layout::kGameBgrBounds);
  ASSERT_NE(area, nullptr) << what;
  const Span view = ViewAt(*area);
  const layout::BackgroundArea a = layout::BackgroundArea::Measure(*area, *area->GetComponent<eng::BoxCollider2D>());
  EXPECT_LE(a.centerX - a.width / 2, view.left) << what;
  EXPECT_GE(a.centerX + a.width / 2, view.right) << what;
  EXPECT_LE(a.centerY - a.height / 2, view.bottom) << what;
  EXPECT_GE(a.centerY + a.height / 2, view.top) << what;
  // The lamp light reaches over the whole view; every strip spans it side to side.
  std::vector<layout::ParallaxZel*> strips = d.t->FindObjectsOfType<layout::ParallaxZel>();
  ASSERT_FALSE(strips.empty()) << what;
  for (layout::ParallaxZel* zel : strips) {
    Span s{1e9f, -1e9f, 1e9f, -1e9f};
    for (const auto& tile : zel->bgrQueue) {
      const eng::Bounds b = tile->GetComponent<eng::Renderer>()->bounds();
      s = {std::min(s.left, b.min().x), std::max(s.right, b.max().x), std::min(s.bottom, b.min().y),
           std::max(s.top, b.max().y)};
    }
    const std::string strip = what + ", " + zel->name();
    EXPECT_LE(s.left, view.left) << strip;
    EXPECT_GE(s.right, view.right) << strip;
    if (zel->name() == "DriftLight") {
      EXPECT_LE(s.bottom, view.bottom) << strip;
      EXPECT_GE(s.top, view.top) << strip;
    }
  }
}

TEST(DriftingBackground, CoversTheWindowAtEveryShapeAndThroughResizes) {
  // From the shape a screen was built at to very tall, ultra-wide, wider still
  // (longer than its strips were built for), and back, a step at a time as a
  // dragged window edge goes.
  const struct {
    int w, h;
  } shapes[] = {{1280, 720}, {540, 1260}, {1680, 720}, {3200, 720}, {3000, 700}, {720, 1280}, {1280, 720}};
  for (const char* scene : {"TitleScene", "WorldSelectScene", "B1"}) {
    flow::Driver d;
    d.t->LoadSceneNow(scene);
    d.Frames(3);
    ExpectCovered(d, std::string(scene) + " as built");
    for (const auto& s : shapes) {
      d.t->display().SetSize(s.w, s.h);
      d.Frames(2);
      ExpectCovered(d, std::string(scene) + " at " + std::to_string(s.w) + "x" + std::to_string(s.h));
    }
    // And it stays covered while it drifts.
    d.Frames(30 * 20);
    ExpectCovered(d, std::string(scene) + " after 20 seconds");
  }
}

}  // namespace
