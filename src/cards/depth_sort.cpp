#include "cards/depth_sort.h"

#include "engine/core/game_object.h"

namespace cards {

void DepthSort::Awake() {
  camera_ = gameObject()->GetComponent<eng::Camera>();
  // eng::Camera has no choice of sorting for transparent objects yet; once it has,
  // this is where the view-axis ordering is switched on.
}

}  // namespace cards
