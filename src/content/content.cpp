#include "content/content.h"

#include "content/sandbox_scene.h"
#include "engine/core/engine.h"

namespace content {

void RegisterContent(eng::Engine& engine) {
  RegisterSandboxScene(engine);
}

std::string FirstScene(const eng::Engine& engine) {
  for (const char* s : {"B1", "Sandbox"})
    if (engine.HasScene(s)) return s;
  return "Sandbox";
}

}  // namespace content
