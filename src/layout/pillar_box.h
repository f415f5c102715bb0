#pragma once
// Shows a side-bar panel only on screens at least as wide as the content's own
// shape, which the aspect-ratio fitter on this object or below it gives.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {
class GameObject;
}

namespace layout {

class PillarBox : public eng::Component {
 public:
  float thisDeviceAspectRatio = 0;
  float targetAspectRatio = 0;
  eng::Vec2 resolution;
  eng::Ref<eng::GameObject> panel;

  void Awake() override;
  void Update() override;
};

}  // namespace layout
