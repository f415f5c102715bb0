/*
 * Turns the running engine into one JSON tree and writes it to a file on request. DumpState reads
 * the clocks and display, gathers canvas rectangles once, then walks the roots of two scenes
 * through the recursive Node. Node adds an object's text, its place on screen and the state its
 * components report, and passes the same `components` object down the recursion so that the first
 * state found per type ends up in a flat index. Stored deals, focus, dialog and browser facts are
 * added after the walk.
 */
#include "app/state_dump.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/prefs/atomic_file.h"
#include "engine/physics/collider.h"
#include "engine/render/renderers.h"
#include "engine/render/text_mesh.h"
#include "engine/services/online_services.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_text.h"
#include "engine/view/camera.h"
#include "engine/view/display.h"
#include "ui/button_controller.h"
#include "ui/generic_button.h"
#include "progress/deal_store.h"
#include "screens/generic_dialog_controller.h"

namespace app {
namespace {

// typeid on the reference gives the object's real class, not eng::Component. If demangling fails,
// the raw name is used.
std::string TypeName(const eng::Component& c) {
  int status = 0;
  const char* mangled = typeid(c).name();
  // __cxa_demangle allocates its result with malloc, so the pointer must be released with free,
  // not delete.
  std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string n = status == 0 && d ? d.get() : mangled;
  // The game's own components by their class name alone (`components.TripeaksGame`),
  // as the automation interface documents them; other layers keep their namespace.
  for (std::string_view ns : {"eng::", "game::", "ui::", "screens::", "audio::", "progress::", "layout::", "ads::",
                              "consent::", "services::"})
    if (n.rfind(ns, 0) == 0) return n.substr(ns.size());
  return n;
}

nlohmann::json Vec(eng::Vec3 v) { return nlohmann::json::array({v.x, v.y, v.z}); }

nlohmann::json RectJson(const eng::Rect& r) {
  // Widened to double before rounding: 12.34f becomes 12.3, where a float tenth would print with
  // stray digits such as 12.300000190734863.
  auto round = [](float v) { return std::round(double(v) * 10) / 10; };
  return {{"x", round(r.x)}, {"y", round(r.y)}, {"width", round(r.width)}, {"height", round(r.height)}};
}

// Where the world box appears through the highest camera that draws `layer` and
// sees it: window pixels from the bottom-left, clipped to that camera's view
// (`clipped` tells whether the view cut some of it off).
bool ScreenRectOf(eng::Engine& e, const eng::Bounds& b, int layer, eng::Rect& out, bool& clipped) {
  // The layer is used as a shift count into a 32-bit mask below, so a number outside 0 to 31 must
  // be turned away first.
  if (layer < 0 || layer > 31) return false;
  auto cams = e.cameras().ByDepth();
  for (auto it = cams.rbegin(); it != cams.rend(); ++it) {
    const eng::Camera* cam = *it;
    if (!cam->isActiveAndEnabled() || !(unsigned(cam->cullingMask) & (1u << unsigned(layer)))) continue;
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    bool inFront = true;
    for (int i = 0; i < 8; ++i) {
      const eng::Vec3 mn = b.min(), mx = b.max();
      // The bits of i pick min or max per axis: i = 5 (binary 101) is max x, min y, max z.
      eng::Vec3 corner{i & 1 ? mx.x : mn.x, i & 2 ? mx.y : mn.y, i & 4 ? mx.z : mn.z};
      eng::Vec3 s = cam->WorldToScreenPoint(corner);
      // One corner outside the near and far planes is enough to skip this camera, since the
      // projected box would not be reliable; the next camera down is tried.
      if (s.z < cam->nearClipPlane || s.z > cam->farClipPlane) inFront = false;
      x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
    }
    if (!inFront) continue;
    const eng::Rect view = cam->pixelRect();
    // Half a pixel of rounding is not a cut.
    clipped = x0 < view.xMin() - 0.5f || y0 < view.yMin() - 0.5f || x1 > view.xMax() + 0.5f || y1 > view.yMax() + 0.5f;
    // With a view 800 wide from 0 and a box from x 790 to 850, the result runs from 790 to 800,
    // width 10, and counts as clipped because 850 is past 800.5.
    x0 = std::max(x0, view.xMin()), y0 = std::max(y0, view.yMin());
    x1 = std::min(x1, view.xMax()), y1 = std::min(y1, view.yMax());
    // Nothing is left inside this view, but a lower camera may still show the box.
    if (x1 <= x0 || y1 <= y0) continue;
    out = eng::Rect(x0, y0, x1 - x0, y1 - y0);
    return true;
  }
  return false;
}

// Screen rectangles of canvas elements, from their canvases.
using CanvasRects = std::unordered_map<const eng::GameObject*, eng::Rect>;
CanvasRects CollectCanvasRects(eng::Engine& e) {
  CanvasRects rects;
  for (eng::Canvas* c : e.FindObjectsOfType<eng::Canvas>()) {
    if (!c->layerVisible()) continue;
    c->ForEachElement([&](eng::GameObject* o, const eng::Affine2& m, const eng::Rect& r) {
      eng::Vec2 a = m.Apply({r.xMin(), r.yMin()}), b = m.Apply({r.xMax(), r.yMax()});
      // Taking the minimum and the absolute difference keeps sizes positive when the transform
      // flips an axis: corners (300, 40) and (100, 90) give x 100, y 40, width 200, height 50.
      rects[o] = eng::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
    });
  }
  return rects;
}

void AddTextAndPlace(eng::Engine& e, const eng::GameObject& o, const CanvasRects& canvasRects,
                     nlohmann::json& n) {
  if (auto* t = o.GetComponent<eng::TextMesh>()) n["text"] = t->text;
  else if (auto* u = o.GetComponent<eng::UIText>()) n["text"] = u->text;
  // Text is reported for inactive objects too, but a place on screen needs an active one.
  if (!o.activeInHierarchy()) return;
  eng::Rect r;
  bool clipped = false;
  // The first source that yields a rectangle wins: canvas element, then enabled renderer, then
  // enabled collider.
  if (auto it = canvasRects.find(&o); it != canvasRects.end()) {
    n["screenRect"] = RectJson(it->second);
  } else if (auto* ren = o.GetComponent<eng::Renderer>(); ren && ren->isActiveAndEnabled() &&
             ScreenRectOf(e, ren->bounds(), ren->layer, r, clipped)) {
    n["screenRect"] = RectJson(r);
  } else if (auto* col = o.GetComponent<eng::Collider>(); col && col->isActiveAndEnabled() &&
             ScreenRectOf(e, col->bounds(), col->layer, r, clipped)) {
    n["screenRect"] = RectJson(r);
  }
  if (clipped) n["clipped"] = true;
  // A button's place is where it takes clicks: its collider.
  if (!o.GetComponent<ui::GenericButton>()) return;
  auto* col = o.GetComponent<eng::Collider>();
  // Kept apart from `clipped`, since the button's collider can be cut by the view when its picture
  // is not. Without an enabled collider in view the rect is null.
  bool cut = false;
  if (col && col->isActiveAndEnabled() && ScreenRectOf(e, col->bounds(), col->layer, r, cut))
    n["button"] = {{"rect", RectJson(r)}, {"clipped", cut}};
  else
    n["button"] = {{"rect", nullptr}, {"clipped", false}};
}

// The focus that takes input now: a visible dialog's own, else the screen's.
nlohmann::json FocusedButton(eng::Engine& e) {
  const ui::ButtonController* focus = nullptr;
  if (screens::GenericDialogController* d = screens::GenericDialogController::CurrentlyVisible())
    focus = d->gameObject()->GetComponent<ui::ButtonController>();
  // While isDialogVisible is set, the screen's controllers are not searched, so a dialog without a
  // ButtonController gives null.
  if (!focus && !screens::GenericDialogController::isDialogVisible) {
    for (ui::ButtonController* c : e.FindObjectsOfType<ui::ButtonController>())
      if (!c->gameObject()->GetComponent<screens::GenericDialogController>()) {
        focus = c;
        break;
      }
  }
  ui::GenericButton* b = focus ? focus->activeButton.get() : nullptr;
  if (!b) return nullptr;
  return {{"name", b->gameObject()->name()}, {"highlighted", b->IsHighlighted()}};
}

nlohmann::json Node(eng::Engine& e, const eng::GameObject& o, const CanvasRects& canvasRects,
                    nlohmann::json& components) {
  nlohmann::json n;
  n["name"] = o.name();
  n["active"] = o.activeInHierarchy();
  if (o.tag() != "Untagged") n["tag"] = o.tag();
  n["position"] = Vec(o.transform().position());
  AddTextAndPlace(e, o, canvasRects, n);
  nlohmann::json types = nlohmann::json::array();
  for (auto& c : o.components()) {
    std::string type = TypeName(*c);
    types.push_back(type);
    std::string extra = c->DumpState();
    if (extra.empty()) continue;
    // With exceptions turned off, bad text comes back as a discarded value, so one faulty
    // component costs a warning and not the whole dump.
    auto parsed = nlohmann::json::parse(extra, nullptr, false);
    if (parsed.is_discarded()) {
      eng::log::Warn("StateDump: {} on {} gave text that is not JSON", type, o.name());
      continue;
    }
    // Two components of one type on the same object share this key and the later one replaces the
    // earlier, while `components` keeps the first met in the walk.
    n["state"][type] = parsed;
    if (!components.contains(type)) components[type] = parsed;
  }
  if (!types.empty()) n["components"] = types;
  if (!o.children().empty()) {
    nlohmann::json kids = nlohmann::json::array();
    for (auto& ch : o.children())
      if (!ch->isDestroyed()) kids.push_back(Node(e, *ch, canvasRects, components));
    n["children"] = kids;
  }
  return n;
}

}  // namespace

nlohmann::json DumpState(eng::Engine& e) {
  nlohmann::json j;
  const eng::TimeState& t = e.time();
  j["scene"] = e.activeSceneName();
  j["frame"] = t.frameCount;
  j["clocks"] = {{"time", t.time},
                 {"unscaledTime", t.unscaledTime},
                 {"timeSinceLevelLoad", t.time - t.levelLoadTime},
                 {"deltaTime", t.deltaTime}};
  j["timeScale"] = t.timeScale;
  j["display"] = {{"width", e.display().width()},
                  {"height", e.display().height()},
                  {"safeArea", RectJson(e.display().safeArea())}};
  nlohmann::json components = nlohmann::json::object();
  nlohmann::json objects = nlohmann::json::array();
  const CanvasRects canvasRects = CollectCanvasRects(e);
  // The active scene goes first, so its components win over surviving ones of the same type in the
  // index.
  for (eng::Scene* s : {&e.activeScene(), &e.survivingScene()})
    for (auto& r : s->roots())
      if (!r->isDestroyed()) objects.push_back(Node(e, *r, canvasRects, components));
  j["objects"] = objects;
  // The first instance of each component type that adds state, by type name.
  j["components"] = components;
  // The stored deals (resume), which no object carries.
  std::vector<int> replays;
  for (int w = 1; w <= 64; ++w)
    if (progress::DealStore::IsReplayRequested(w)) replays.push_back(w);
  // Must come after `components` is assigned above, or that assignment would wipe it out.
  j["components"]["DealStore"] = {{"folder", progress::DealStore::Folder().string()},
                                  {"storedWorlds", progress::DealStore::StoredWorlds()},
                                  {"replayRequested", replays},
                                  {"lastProblem", progress::DealStore::lastProblem()},
                                  {"dailyStored", progress::DealStore::IsStored(progress::DealStore::kDailySlot)},
                                  {"savesThisRun", progress::DealStore::savesThisRun()}};
  j["focusedButton"] = FocusedButton(e);
  screens::GenericDialogController* dialog = screens::GenericDialogController::CurrentlyVisible();
  j["visibleDialog"] = dialog ? nlohmann::json(dialog->gameObject()->name()) : nlohmann::json(nullptr);
  // What the browser layer and the URL opener were asked to open (headless runs
  // open nothing), in order.
  const eng::OnlineServices& online = e.online();
  // Either service pointer may be null; that gives false and an empty list.
  j["browser"] = {{"open", online.browser && online.browser->IsOpen()},
                  {"opened", online.urlOpener ? online.urlOpener->opened() : std::vector<std::string>{}}};
  return j;
}

bool WriteStateDump(eng::Engine& e, const std::string& path) {
  // The whole dump or none: a failed write leaves no empty or cut-off file.
  std::string error;
  if (!eng::WriteOutputFile(path, DumpState(e).dump(2) + "\n", error)) {
    eng::log::Error("StateDump: cannot write {}: {}", path, error);
    return false;
  }
  return true;
}

}  // namespace app
