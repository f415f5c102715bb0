#pragma once

namespace eng {
class Engine;
}

namespace content {

// "Sandbox" (and "SandboxStress", the load the frame cost is measured on): a small scene that shows what the renderer can draw — textured quads,
// a card-sized quad turning to show both sides, a text mesh, a UI image and a
// slider. The developers' check that a window, the renderer and text all work.
void RegisterSandboxScene(eng::Engine& engine);

}  // namespace content
