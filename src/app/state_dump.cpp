#include "app/state_dump.h"

#include <cxxabi.h>

#include <cstdlib>
#include <fstream>
#include <memory>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/services/online_services.h"

namespace app {
namespace {

std::string TypeName(const eng::Component& c) {
  int status = 0;
  const char* mangled = typeid(c).name();
  std::unique_ptr<char, void (*)(void*)> d(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string n = status == 0 && d ? d.get() : mangled;
  if (n.rfind("eng::", 0) == 0) n = n.substr(5);
  return n;
}

nlohmann::json Vec(eng::Vec3 v) { return nlohmann::json::array({v.x, v.y, v.z}); }

nlohmann::json Node(const eng::GameObject& o, nlohmann::json& components) {
  nlohmann::json n;
  n["name"] = o.name();
  n["active"] = o.activeInHierarchy();
  if (o.tag() != "Untagged") n["tag"] = o.tag();
  n["position"] = Vec(o.transform().position());
  nlohmann::json types = nlohmann::json::array();
  for (auto& c : o.components()) {
    std::string type = TypeName(*c);
    types.push_back(type);
    std::string extra = c->DumpState();
    if (extra.empty()) continue;
    auto parsed = nlohmann::json::parse(extra, nullptr, false);
    if (parsed.is_discarded()) {
      eng::log::Warn("StateDump: {} on {} gave text that is not JSON", type, o.name());
      continue;
    }
    n["state"][type] = parsed;
    if (!components.contains(type)) components[type] = parsed;
  }
  if (!types.empty()) n["components"] = types;
  if (!o.children().empty()) {
    nlohmann::json kids = nlohmann::json::array();
    for (auto& ch : o.children())
      if (!ch->isDestroyed()) kids.push_back(Node(*ch, components));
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
  nlohmann::json components = nlohmann::json::object();
  nlohmann::json objects = nlohmann::json::array();
  for (eng::Scene* s : {&e.activeScene(), &e.survivingScene()})
    for (auto& r : s->roots())
      if (!r->isDestroyed()) objects.push_back(Node(*r, components));
  j["objects"] = objects;
  // The first instance of each component type that adds state, by type name.
  j["components"] = components;
  // What the browser layer and the URL opener were asked to open (headless runs
  // open nothing), in order.
  const eng::OnlineServices& online = eng::Online();
  j["browser"] = {{"open", online.browser && online.browser->IsOpen()},
                  {"opened", online.urlOpener ? online.urlOpener->opened() : std::vector<std::string>{}}};
  return j;
}

bool WriteStateDump(eng::Engine& e, const std::string& path) {
  std::ofstream out(path, std::ios::trunc);
  if (!out) {
    eng::log::Error("StateDump: cannot write {}", path);
    return false;
  }
  out << DumpState(e).dump(2) << "\n";
  out.close();
  if (!out) {
    eng::log::Error("StateDump: writing {} failed", path);
    return false;
  }
  return true;
}

}  // namespace app
