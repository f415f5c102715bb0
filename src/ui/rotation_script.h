#pragma once
// Turns its object steadily, by `speed` degrees (about x, y, z) every physics step.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {
class Transform;
}

namespace ui {

class RotationScript : public eng::Component {
 public:
  bool rotate = true;
  eng::Vec3 speed{0, 0, 1};
  eng::Transform* myTransform = nullptr;

  void Awake() override;
  void FixedUpdate() override;
};

}  // namespace ui
