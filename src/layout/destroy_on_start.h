#pragma once
// Removes its object as soon as the object is created: for scene objects that
// only help while authoring.
#include "engine/core/component.h"

namespace layout {

class DestroyOnStart : public eng::Component {
 public:
  void Awake() override;
};

}  // namespace layout
