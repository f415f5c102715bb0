#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_graphic.h"

namespace eng {

EventSystem* EventSystem::current() {
  Engine* e = Engine::Current();
  return e ? e->FindObjectOfType<EventSystem>() : nullptr;
}

GameObject* EventSystem::RaycastUI(Vec2 screen) {
  Engine* e = Engine::Current();
  if (!e) return nullptr;
  std::vector<Canvas*> canvases;
  for (Canvas* c : e->FindObjectsOfType<Canvas>())
    if (c->layerVisible()) canvases.push_back(c);
  // Drawing order: canvases over cameras (by camera depth, far to near), then overlays.
  std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) {
    Camera *ca = a->layerCamera(), *cb = b->layerCamera();
    if (!ca != !cb) return ca != nullptr;
    if (ca && cb && ca->depth != cb->depth) return ca->depth < cb->depth;
    if (ca && cb && a->planeDistance != b->planeDistance) return a->planeDistance > b->planeDistance;
    return a->sortingOrder < b->sortingOrder;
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
        if (p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax()) hit = o;
      }
    });
  }
  return hit;
}

}  // namespace eng
