#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/render/render_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_graphic.h"

namespace eng {

EventSystem* EventSystem::current() {
  Engine* e = Engine::Current();
  return e ? e->FindObjectOfType<EventSystem>() : nullptr;
}

namespace {

// The topmost catching element of the canvases that `keep` accepts.
template <typename Keep>
GameObject* RaycastCanvases(Engine& e, Vec2 screen, Keep keep, float* distance) {
  // The canvases that draw are the render system's layers (they join it while
  // enabled on an active object): no search through every component each frame.
  static thread_local std::vector<Canvas*> canvases;
  canvases.clear();
  for (ScreenLayer* l : e.render().layers())
    if (auto* c = dynamic_cast<Canvas*>(l); c && c->layerVisible() && keep(c)) canvases.push_back(c);
  // Drawing order: canvases over cameras (by camera depth, far to near), then
  // overlays; at the same place, in the order they draw.
  std::sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) {
    Camera *ca = a->layerCamera(), *cb = b->layerCamera();
    if (!ca != !cb) return ca != nullptr;
    if (ca && cb && ca->depth != cb->depth) return ca->depth < cb->depth;
    if (ca && cb && a->planeDistance != b->planeDistance) return a->planeDistance > b->planeDistance;
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->layerSerial() < b->layerSerial();
  });
  GameObject* hit = nullptr;
  for (Canvas* c : canvases) {
    c->ForEachElement([&](GameObject* o, const Affine2& m, const Rect& r) {
      for (auto& comp : o->components()) {
        auto* g = dynamic_cast<UIGraphic*>(comp.get());
        if (!g || !g->raycastTarget || !g->isActiveAndEnabled()) continue;
        Affine2 inv;
        if (!m.Invert(inv)) continue;
        Vec2 p = inv.Apply(screen);
        if (p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax()) {
          hit = o;
          if (distance) *distance = c->planeDistance;
        }
      }
    });
  }
  return hit;
}

}  // namespace

GameObject* EventSystem::RaycastUI(Vec2 screen) {
  Engine* e = Engine::Current();
  if (!e) return nullptr;
  return RaycastCanvases(*e, screen, [](Canvas*) { return true; }, nullptr);
}

GameObject* EventSystem::RaycastUI(Engine& e, Vec2 screen, const Camera* camera, float* distance) {
  return RaycastCanvases(e, screen, [camera](Canvas* c) { return c->layerCamera() == camera; }, distance);
}

}  // namespace eng
