#pragma once
// Components that put something on screen. The render system collects the enabled
// renderers on active objects into one list per camera.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace eng {

// Holds the mesh that a MeshRenderer on the same object draws.
class MeshFilter : public Component {
 public:
  MeshPtr mesh;
};

class Renderer : public Component {
 public:
  // Layer bit tested against a camera's culling mask.
  int layer = 0;
  // Drawn later (on top) within equal depth when larger.
  int sortingOrder = 0;
};

class MeshRenderer : public Renderer {
 public:
  // One material per sub-mesh; a sub-mesh beyond the list uses the last material.
  std::vector<MaterialPtr> materials;
  MaterialPtr material() const { return materials.empty() ? nullptr : materials[0]; }
  void SetMaterial(MaterialPtr m) {
    if (materials.empty()) materials.push_back(std::move(m));
    else materials[0] = std::move(m);
  }
};

}  // namespace eng
