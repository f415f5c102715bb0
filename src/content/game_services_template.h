#pragma once
#include <string>

namespace eng {
class Engine;
}

namespace content {

// Registers the template "GameServicesManager": the surviving manager with its proxy
// on one object. The game ships with the neutral proxy (empty answer); test runs may
// ask for a scripted connection that answers every sign-in "succeed" or "fail".
void RegisterGameServicesTemplate(eng::Engine& engine, const std::string& testAnswer);

}  // namespace content
