#pragma once
// Device questions and small services shared by every screen: the touch-mode flag
// that switches keyboard focus on and off, television and Kindle detection, the
// UI drag threshold, leaving the game, and formatting helpers. The per-frame
// touch-mode check runs on every screen from the engine's input step (see
// RegisterClassResets); a Util component placed in a scene runs it too.
#include <string>
#include <optional>

#include "engine/core/component.h"

namespace eng {
class Camera;
class GameObject;
class BoxCollider;
}  // namespace eng

namespace layout {

class Util : public eng::Component {
 public:
  // Back to the values of a fresh start (each new engine).
  static void ResetClassState();
  static bool isTouchDetected;

  static void SetTouchDetected(bool hasTouchBeenDetected);
  // Back to key mode on an arrow key, Tab, or the stick or d-pad off centre.
  static void FollowInputDevice();
  static bool IsTouchDetected();
  static bool isTV();
  static bool isAmazonTV();
  static bool IsKindle();
  static void AdjustPixelDragThreshold();
  static void CustomApplicationQuit();
  static bool HasTrackingBeenDetermined() { return true; }
  static bool DoesSupportiOSAppTrackingPrompt() { return false; }
  static bool IsIOS14p5OrNewer() { return false; }
  static bool IsIOS() { return false; }
  static void FitAspectRatio(float /*width*/, float /*height*/, eng::Camera* /*camera*/) {}
  static void FitAspectRatioH(float /*width*/, float /*height*/, eng::Camera* /*camera*/) {}
  static void FitAspectRatioV(float /*width*/, float /*height*/, eng::Camera* /*camera*/) {}
  static void Logger(const std::string& /*text*/) {}

  static float GetDevicWidthInches();
  static float GetDevicHeightInches();
  static float GetDeviceWidthInInch();
  static float GetDeviceDiagonalSizeInInches();
  static bool IsTablet();
  static void AdjustUIScrollSettings();
  // The drag threshold for a screen of this density: at least 25 pixels.
  static int PixelDragThresholdFor(float dpi);
  static std::string GetTimeTextFromSeconds(float timeInSeconds);
  static std::string KiloFormat(long long num);
  static std::optional<std::string> FirstCharToUpper(const std::optional<std::string>& str);
  static eng::GameObject* FindInChildren(eng::GameObject* go, const std::string& name);
  static void DisableAllRenderers(eng::GameObject* target);
  static void ResetPhysic(eng::GameObject* o);
  static void FitIntoBoxCollider(eng::GameObject* target, eng::BoxCollider* boxCollider,
                                 float offsetPercentFraction);

  void Update() override;
};

}  // namespace layout
