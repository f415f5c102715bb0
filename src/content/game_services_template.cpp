/*
 * Registers a template that builds one object holding a manager and the proxy it is given, picked
 * by the answer string.
 */
#include "content/game_services_template.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "services/game_services_manager.h"
#include "services/scripted_game_services_proxy.h"

namespace content {

void RegisterGameServicesTemplate(eng::Engine& engine, const std::string& testAnswer) {
  // Captured by copy, because the builder may run after the caller's string is gone.
  engine.RegisterTemplate("GameServicesManager", [testAnswer](eng::Engine& e) {
    eng::GameObject* o = e.CreateObject("GameServicesManager");
    services::GameServicesProxy* proxy = nullptr;
    // Any other string, even a misspelt one, quietly gets the neutral proxy.
    if (testAnswer == "succeed" || testAnswer == "fail") {
      auto* scripted = o->AddComponent<services::ScriptedGameServicesProxy>();
      scripted->answer = testAnswer == "succeed" ? services::ScriptedGameServicesProxy::Answer::Succeed
                                                 : services::ScriptedGameServicesProxy::Answer::Fail;
      proxy = scripted;
    } else {
      proxy = o->AddComponent<services::GameServicesProxy>();
    }
    o->AddComponent<services::GameServicesManager>()->gameServiceProxy = proxy;
    return o;
  });
}

}  // namespace content
