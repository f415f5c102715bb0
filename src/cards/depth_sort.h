#pragma once
// Asks the camera on this object to sort transparent objects by their distance
// along the view axis, which is what a flat table of stacked cards needs.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/view/camera.h"

namespace cards {

class DepthSort : public eng::Component {
 public:
  void Awake() override;
  // The camera found at creation (none when the object carries no camera).
  eng::Camera* camera() const { return camera_.get(); }

 private:
  eng::Ref<eng::Camera> camera_;
};

}  // namespace cards
