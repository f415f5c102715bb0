#include "cards/depth_sort.h"

#include "engine/core/game_object.h"

namespace cards {

void DepthSort::Awake() {
  // Our render list already orders every camera's objects by their depth along the
  // view axis, which is the sorting asked for here; keep the camera it applies to.
  camera_ = gameObject()->GetComponent<eng::Camera>();
}

}  // namespace cards
