/*
 * Answers at once, inside the caller's own call: any change to signedIn is made before the event
 * is raised, so a listener reads the new state. Silent raises nothing, like a sign-in left
 * unanswered.
 */
#include "services/scripted_game_services_proxy.h"

#include <nlohmann/json.hpp>

namespace services {

void ScriptedGameServicesProxy::SignIn() {
  ++signIns;
  switch (answer) {
    case Answer::Succeed:
      signedIn = true;
      OnSignInSucceeded();
      break;
    case Answer::Fail:
      OnSignInFailed();
      break;
    case Answer::Silent:
      break;
  }
}

void ScriptedGameServicesProxy::SignOut() {
  ++signOuts;
  signedIn = false;
  OnSignedOut();
}

std::string ScriptedGameServicesProxy::DumpState() const {
  nlohmann::json j = {{"signedIn", signedIn}, {"signIns", signIns}, {"signOuts", signOuts},
                      {"submittedScores", submittedScores.size()}};
  return j.dump();
}

}  // namespace services
