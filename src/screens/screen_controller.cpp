/*
 * Runs what screens have in common: safe-area measuring, music, pausing, volume, preferences, and
 * the forwarding of ad and consent work. Two slots own the installed hooks and are refilled with
 * defaults instead of being left null, so the forwarding methods use them without a check. The
 * constructor registers handlers for messages that arrive by name. Awake sets the texts and the
 * startup time, while Start records the time scale that Pause later restores, then sees to music
 * and ads.
 */
#include "screens/screen_controller.h"

#include <cmath>

#include "audio/music_manager.h"
#include "audio/sound_fx_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/view/camera.h"
#include "engine/view/display.h"
#include "screens/screen_ad_hooks.h"
#include "screens/screen_consent_hooks.h"
#include "engine/text/translation.h"

namespace screens {

bool ScreenController::isFirstScene = true;
// Stamped by the first screen's Awake; the app-open pacing measures its startup wait from here.
std::chrono::system_clock::time_point ScreenController::startupTime{};
bool ScreenController::isInAppBrowserOpen = false;

namespace {

// A function-local static is built on first use, so the slot is filled even if another static
// object's initialisation asks for it.
std::unique_ptr<ScreenAdHooks>& AdHooksSlot() {
  static std::unique_ptr<ScreenAdHooks> hooks = std::make_unique<ScreenAdHooks>();
  return hooks;
}

std::unique_ptr<ScreenConsentHooks>& ConsentHooksSlot() {
  static std::unique_ptr<ScreenConsentHooks> hooks = std::make_unique<ScreenConsentHooks>();
  return hooks;
}

// A volume control's percentage as a 0..1 volume; none when it is not a number.
bool VolumeFromPercent(float value, float& volume, const char* where) {
  // Checked before clamping, because fmax(0, NaN) gives 0 and a bad value would silence the game
  // instead of being ignored.
  if (!std::isfinite(value)) {
    eng::log::Warn("ScreenController::{} ignored a volume that is not a number", where);
    return false;
  }
  // 75 becomes 0.75, 150 is held at 1 and -10 at 0.
  volume = std::fmin(1.0f, std::fmax(0.0f, value / 100.0f));
  return true;
}

}  // namespace

void ScreenController::ResetClassState() {
  isFirstScene = true;
  startupTime = {};
  isInAppBrowserOpen = false;
  // A fresh engine starts without ads or consent until they are installed again.
  AdHooksSlot() = std::make_unique<ScreenAdHooks>();
  ConsentHooksSlot() = std::make_unique<ScreenConsentHooks>();
}

// Takes ownership and destroys the hooks installed before, so a reference from adHooks() must not
// be kept across this call. Null puts the defaults back.
void ScreenController::SetAdHooks(std::unique_ptr<ScreenAdHooks> hooks) {
  AdHooksSlot() = hooks ? std::move(hooks) : std::make_unique<ScreenAdHooks>();
}

void ScreenController::SetConsentHooks(std::unique_ptr<ScreenConsentHooks> hooks) {
  ConsentHooksSlot() = hooks ? std::move(hooks) : std::make_unique<ScreenConsentHooks>();
}

ScreenAdHooks& ScreenController::adHooks() { return *AdHooksSlot(); }
ScreenConsentHooks& ScreenController::consentHooks() { return *ConsentHooksSlot(); }

ScreenController::ScreenController() {
  // Messages from the consent dialog and the volume controls.
  HandleMessage("OnGDPRChanged", [this](const eng::Value& v) {
    // A string carries the choice; a message with any other value takes the overload without one.
    // Both are virtual, so a derived screen's version runs.
    if (std::holds_alternative<std::string>(v)) OnGDPRChanged(eng::AsString(v));
    else OnGDPRChanged();
  });
  HandleMessage("OnSoundVolumeChanged", [this](const eng::Value& v) { OnSoundVolumeChanged(eng::AsFloat(v)); });
  HandleMessage("OnMusicVolumeChanged", [this](const eng::Value& v) { OnMusicVolumeChanged(eng::AsFloat(v)); });
  // From the ad relay, when an app-open ad has closed.
  HandleMessage("OnAppOpenAdClosed", [this](const eng::Value&) { adHooks().OnAppOpenAdClosed(*this); });
}

void ScreenController::MeasureSafeArea(bool topAtSafeLeft) {
  eng::Camera* cam = eng::Camera::main();
  // Without a main camera both points keep their earlier values.
  if (!cam) return;
  const eng::Rect safe = eng::Engine::Get().display().safeArea();
  bottomPosition = cam->ScreenToWorldPoint({0, safe.yMin(), 0});
  // With a safe area starting 40 pixels from the left, Awake measures the top point at x = 40 and
  // Start then replaces it with one at x = 0. The bottom point uses the left safe edge only
  // through its y, its x staying 0.
  topPosition = cam->ScreenToWorldPoint({topAtSafeLeft ? safe.xMin() : 0, safe.yMax(), 0});
}

void ScreenController::Awake() {
  interstitialWaitOverlayMessage = "";
  interstitialWaitOverlayWaitMessage = eng::Tr("Please wait");
  isInAppBrowserOpen = false;
  MeasureSafeArea(true);
  // True for one Awake until ResetClassState, so later screens leave the startup time alone.
  if (isFirstScene) {
    isFirstScene = false;
    startupTime = eng::Engine::Get().clock().WallNow();
  }
}

void ScreenController::SwapScreenMusic() {
  audio::MusicManager* music = audio::MusicManager::GetInstance();
  // Leaving early when the same clip is already playing lets a track run on across screens without
  // a restart. A screen with no clip keeps whatever is playing.
  if (!music || !musicAudioClip || music->GetPlayingAudioClip() == musicAudioClip) return;
  music->SwapMusic(musicAudioClip);
  // Passes the current on or off setting back in, so a change of track does not change that
  // setting.
  music->TurnOn(music->IsOn(), false);
}

void ScreenController::Start() {
  // Must be read while the clock runs: recorded at a scale of 0, it would make Pause(false) leave
  // the game stopped.
  mOriginalTimeScale = eng::Time::timeScale();
  MeasureSafeArea(false);
  SwapScreenMusic();
  SetupAds();
}

// A screen started at scale 1 goes to 0 and back to 1. Repeated pauses do no harm, since the
// original scale is not recorded again here.
void ScreenController::Pause(bool shouldPause) {
  isPaused = shouldPause;
  eng::Time::SetTimeScale(shouldPause ? 0 : mOriginalTimeScale);
}

void ScreenController::OnApplicationQuit() { eng::PlayerPrefs::Save(); }

void ScreenController::OnApplicationPause(bool paused) {
  // Off by default, so a screen must set shouldHandlePause to get the background and foreground ad
  // rules.
  if (shouldHandlePause) adHooks().OnApplicationPause(*this, paused);
}

void ScreenController::OnSoundVolumeChanged(float value) {
  float volume = 0;
  // A rejected value returns before anything is stored, so the saved preference survives.
  if (!VolumeFromPercent(value, volume, "OnSoundVolumeChanged")) return;
  if (audio::SoundFxManager* s = audio::SoundFxManager::GetInstance()) s->SetGlobalVolume(volume);
  eng::PlayerPrefs::SetFloat("soundVolume", volume);
}

void ScreenController::OnMusicVolumeChanged(float value) {
  float volume = 0;
  if (!VolumeFromPercent(value, volume, "OnMusicVolumeChanged")) return;
  // Stored as 0 to 1, not as the percentage received, and even when no music manager exists.
  eng::PlayerPrefs::SetFloat("musicVolume", volume);
  if (audio::MusicManager* m = audio::MusicManager::GetInstance()) m->SetGlobalVolume(volume);
}

// Reads back the 0 to 1 value; with nothing stored the music gets full volume.
void ScreenController::GetSoundVolumesFromPreference() {
  if (audio::MusicManager* m = audio::MusicManager::GetInstance())
    m->SetGlobalVolume(eng::PlayerPrefs::GetFloat("musicVolume", 1.0f));
}

void ScreenController::OnGDPRButtonClicked() {
  HideBannerAd();
  consentHooks().OpenConsentDialog(*this, true);
}

void ScreenController::OnPrivacyPolicyButtonClicked() { OpenPrivacyPolicy(); }

void ScreenController::OpenPrivacyPolicy() {
  HideBannerAd();
  consentHooks().OpenPrivacyPolicy(*this);
}

// Opening hides the banner of the screen the engine finds, if there is one. Closing only changes
// the flag; bringing the banner back is left to onBrowserClosed.
void ScreenController::SetInAppBrowserIsOpen(bool isOpen) {
  isInAppBrowserOpen = isOpen;
  eng::Engine* e = eng::Engine::Current();
  ScreenController* screen = e ? e->FindObjectOfType<ScreenController>() : nullptr;
  if (screen && isOpen) screen->HideBannerAd();
}

void ScreenController::onBrowserClosed() {
  SetInAppBrowserIsOpen(false);
  // While the consent dialog is still up no re-show is requested; otherwise one is asked for in 4
  // seconds.
  if (!consentHooks().IsConsentDialogVisible()) InvokeShowBannerAd(4);
}

void ScreenController::ShowInterstitialAfterWaitOverlay() { adHooks().ShowInterstitialAfterWaitOverlay(*this); }
void ScreenController::OnGDPRChanged(const std::string& choice) { adHooks().OnGDPRChanged(*this, choice); }
void ScreenController::OnGDPRChanged() { adHooks().OnGDPRChanged(*this); }
void ScreenController::SetupAds() { adHooks().SetupAds(*this); }
bool ScreenController::CanShowInterstitial(bool ignore) { return adHooks().CanShowInterstitial(*this, ignore); }
bool ScreenController::ShowInterstitial(bool ignore) { return adHooks().ShowInterstitial(*this, ignore); }
void ScreenController::HideBannerAd() { adHooks().HideBannerAd(*this); }
void ScreenController::ShowBannerAd(bool onTop) { adHooks().ShowBannerAd(*this, onTop); }
void ScreenController::InvokeShowBannerAd(float delay) { adHooks().InvokeShowBannerAd(*this, delay); }

bool ScreenController::BackKeyDown() {
  using eng::InputQuery;
  return InputQuery::GetKeyDown(eng::Key::Escape) || InputQuery::GetKeyDown(eng::Key::JoystickButton1) ||
         InputQuery::GetButtonDown("BButton");
}

bool ScreenController::HomeKeyDown() {
  return eng::InputQuery::GetKeyDown(eng::Key::Home) || eng::InputQuery::GetKeyDown(eng::Key::Menu);
}

}  // namespace screens
