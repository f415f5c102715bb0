#include "engine/services/device.h"

namespace eng {

DeviceInfo& Device() {
  static DeviceInfo info;
  return info;
}

}  // namespace eng
