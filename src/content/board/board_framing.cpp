#include "content/board/board_framing.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/view/camera.h"
#include "engine/view/display.h"

namespace board {

void BoardFraming::Frame(float aspect, float& orthographicSize, float& cameraY) const {
  aspect = std::max(aspect, 0.05f);
  const float w = target.width + 2 * margin, h = target.height + 2 * margin;
  orthographicSize = std::max(h / (2 * (1 - topReserve)), w / (2 * aspect));
  // Centre the board in the part of the view below the top bar, or, when the view
  // is taller than the board needs, lift it only `thumbLift` of the view off the
  // bottom, so the stock and the waste pile stay where a thumb reaches.
  cameraY = target.center().y + topReserve * orthographicSize;
  const float spare = 2 * orthographicSize * (1 - topReserve) - h;
  if (thumbLift > 0 && spare > 0) {
    const float lift = std::min(spare / 2, thumbLift * 2 * orthographicSize);
    cameraY = target.y - margin - lift + orthographicSize;
  }
}

void BoardFraming::Refit() {
  eng::Camera* cam = gameObject()->GetComponent<eng::Camera>();
  if (!cam) return;
  const eng::Display& d = eng::Engine::Get().display();
  // Refit on a size change, and when something else has changed the camera.
  if (d.width() == lastWidth_ && d.height() == lastHeight_ && cam->orthographicSize == lastSize_) return;
  lastWidth_ = d.width();
  lastHeight_ = d.height();
  float size = 0, y = 0;
  Frame(cam->aspect(), size, y);
  cam->orthographicSize = size;
  lastSize_ = size;
  eng::Vec3 p = transform().position();
  transform().SetPosition({target.center().x, y, p.z});
}

}  // namespace board
