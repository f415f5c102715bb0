#include "content/game_services_template.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "services/game_services_manager.h"
#include "services/scripted_game_services_proxy.h"

namespace content {

void RegisterGameServicesTemplate(eng::Engine& engine, const std::string& testAnswer) {
  engine.RegisterTemplate("GameServicesManager", [testAnswer](eng::Engine& e) {
    eng::GameObject* o = e.CreateObject("GameServicesManager");
    GameServicesProxy* proxy = nullptr;
    if (testAnswer == "succeed" || testAnswer == "fail") {
      auto* scripted = o->AddComponent<ScriptedGameServicesProxy>();
      scripted->answer = testAnswer == "succeed" ? ScriptedGameServicesProxy::Answer::Succeed
                                                 : ScriptedGameServicesProxy::Answer::Fail;
      proxy = scripted;
    } else {
      proxy = o->AddComponent<GameServicesProxy>();
    }
    o->AddComponent<GameServicesManager>()->gameServiceProxy = proxy;
    return o;
  });
}

}  // namespace content
