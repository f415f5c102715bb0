#pragma once
// What the game may ask of the device it runs on (on Android this is the Java
// bridge; on the desktop the platform fills it in from the command line and SDL).
#include <functional>
#include <string>

namespace eng {

struct DeviceInfo {
  std::string model = "Desktop";   // e.g. "AFTMM" for a Fire TV stick
  std::string operatingSystem = "Linux";
  bool isMobilePlatform = false;   // true on phones and tablets
  bool isAndroid = false;
  bool hasTouchScreen = false;
  // Every frame that changes is drawn by the CPU (no GPU): decorations keep still,
  // so that a still screen is not drawn again.
  bool drawsInSoftware = false;
  std::string applicationIdentifier;  // the store's name for the application, set by its assembly
  // Sends the application to the background (Android's moveTaskToBack): true when
  // it went there, false when there is no background to go to.
  std::function<bool()> moveTaskToBack;
};

// The running engine's record (Engine::device()), as the game code reads it.
DeviceInfo& Device();

}  // namespace eng
