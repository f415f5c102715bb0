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
  // A desktop window has no background to go to: asked to, the step fails, and
  // leaving the game quits it.
  d.moveTaskToBack = [] {
    eng::log::Info("Device: a desktop application has no background to move to");
    return false;
  };
}

}  // namespace platform
