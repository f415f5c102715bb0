#pragma once
#include <string>

namespace eng {
struct DeviceInfo;
}

namespace platform {

// Fills the engine's device info for a Linux desktop; a model given on the command
// line (to try the television or Kindle paths) replaces the default one.
void SetUpDesktopDevice(eng::DeviceInfo& device, const std::string& modelOverride);

}  // namespace platform
