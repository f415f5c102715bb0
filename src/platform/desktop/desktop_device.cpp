#include "platform/desktop/desktop_device.h"

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/services/device.h"

namespace platform {

void SetUpDesktopDevice(eng::DeviceInfo& d, const std::string& modelOverride) {
  d.model = modelOverride.empty() ? "Desktop" : modelOverride;
  d.operatingSystem = "Linux";
  d.isMobilePlatform = false;
  d.isAndroid = false;
  d.moveTaskToBack = [] { eng::log::Info("Device: moving to the background is not available on the desktop"); };
}

}  // namespace platform
