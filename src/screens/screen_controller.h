#pragma once
// The base of every screen's controller (and, through GenericDialogController, of
// every dialog). It remembers the time scale the screen started with so it can
// pause and resume the game clock, measures the display's safe area in world
// units, switches the music to the screen's own track, saves the preferences on
// quit, relays volume changes, and carries the advertising and consent
// operations, which it forwards to installable hooks (screen_ad_hooks.h,
// screen_consent_hooks.h).
//
// A screen's buttons report to it: HandleButtonClick tells them apart by name.
#include <chrono>
#include <memory>
#include <string>

#include "engine/core/math.h"
#include "ui/section_controller.h"

namespace eng {
class AudioClip;
}

namespace screens {

class ScreenAdHooks;
class ScreenConsentHooks;

class ScreenController : public ui::SectionController {
 public:
  // ---- class-level ----
  static bool isFirstScene;
  static std::chrono::system_clock::time_point startupTime;
  static bool isInAppBrowserOpen;
  static void ResetClassState();
  // The keys every menu screen reads as "back" (Escape, controller B) and as "home"
  // (Home, Menu), this frame.
  static bool BackKeyDown();
  static bool HomeKeyDown();

  // Installs the advertising or consent side (none: the logging defaults).
  static void SetAdHooks(std::unique_ptr<ScreenAdHooks> hooks);
  static void SetConsentHooks(std::unique_ptr<ScreenConsentHooks> hooks);
  static ScreenAdHooks& adHooks();
  static ScreenConsentHooks& consentHooks();

  // ---- per screen ----
  int TARGET_FRAMERATE = 32;
  std::shared_ptr<eng::AudioClip> musicAudioClip;
  eng::Vec3 bottomPosition;
  eng::Vec3 topPosition;
  bool isPaused = false;
  float mOriginalTimeScale = 1;
  bool shouldHandlePause = false;
  std::string interstitialWaitOverlayMessage;
  std::string interstitialWaitOverlayWaitMessage = "Please wait";

  ScreenController();

  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool /*focused*/) override {}
  virtual void ShowInterstitialAfterWaitOverlay();
  virtual void OnGDPRChanged(const std::string& choice);
  virtual void OnGDPRButtonClicked();
  virtual void OnGDPRChanged();
  virtual void OnPrivacyPolicyButtonClicked();
  void OnApplicationQuit() override;

  void Pause(bool shouldPause);
  bool IsPaused() const { return isPaused; }

  // `value` is a percentage, 0 to 100.
  void OnSoundVolumeChanged(float value);
  void OnMusicVolumeChanged(float value);
  void GetSoundVolumesFromPreference();

  void OpenPrivacyPolicy();
  static void SetInAppBrowserIsOpen(bool isOpen);
  // The policy page's browser closed: the banner comes back after a while. A
  // dialog leaves this to its screen.
  virtual void onBrowserClosed();

  // Advertising (forwarded to the ad hooks).
  void SetupAds();
  bool CanShowInterstitial(bool shouldIgnoreLastDisplayTime);
  bool ShowInterstitial(bool shouldIgnoreLastDisplayTime);
  bool ShowInterstitial() { return ShowInterstitial(false); }
  void HideBannerAd();
  void ShowBannerAd(bool shouldBeOnTop);
  void CallShowBannerAd() { ShowBannerAd(false); }
  void InvokeShowBannerAd(float delayInSeconds);

 protected:
  // bottomPosition and topPosition from the main camera and the safe area; the
  // top point lies at the safe area's left edge or at the screen's.
  void MeasureSafeArea(bool topAtSafeLeft);
  // The screen's music: its own track, unless that already plays.
  void SwapScreenMusic();
};

}  // namespace screens
