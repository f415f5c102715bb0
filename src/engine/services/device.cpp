/*
 * Picks the current engine's device record, or one static default when no engine runs.
 */
#include "engine/services/device.h"

#include "engine/core/engine.h"

namespace eng {

DeviceInfo& Device() {
  if (Engine* e = Engine::Current()) return e->device();
  static DeviceInfo outsideAnyEngine;
  return outsideAnyEngine;
}

}  // namespace eng
