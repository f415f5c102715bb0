/*
 * Stands between the game and a GameServicesProxy as one manager that lives across scenes. Awake
 * settles which instance stays, copies the proxy's sign-in state and subscribes to its events, and
 * Start schedules the automatic sign-in. Proxy events update the shared sign-in flag and the
 * stored preferences, and some are passed on through this class's own events. Scores and
 * achievements reach the proxy only while that flag is set. OnDestroy takes the subscriptions
 * back.
 */
#include "services/game_services_manager.h"

#include <nlohmann/json.hpp>

#include "audio/sound_fx_manager.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/prefs/prefs.h"

namespace services {

// Class-level state outlives any single manager, so a static added here needs its line in
// ResetClassState too.
eng::Ref<GameServicesManager> GameServicesManager::mInstance;
eng::Ref<eng::GameObject> GameServicesManager::loginGameServiceButton;
eng::Ref<eng::GameObject> GameServicesManager::leaderboardButton;
eng::Ref<eng::GameObject> GameServicesManager::achievementButton;
bool GameServicesManager::isSignedInToGameService = false;
bool GameServicesManager::hasPromptedToSignIn = false;

namespace {

// These are the names the preferences are stored under; renaming one would lose what earlier runs
// saved.
const char kHasPromptedKey[] = "hasPromptedToSignIn";
const char kWasSignedInKey[] = "wasSignedIn";
const char kHasSignedInKey[] = "hasSignedInToGameService";
constexpr float kSignInDelay = 2.0f;

void Deactivate(const eng::Ref<eng::GameObject>& button) {
  if (eng::GameObject* o = button.get()) o->SetActive(false);
}

void PlayClick() {
  if (audio::SoundFxManager* fx = audio::SoundFxManager::GetInstance()) fx->PlayClickSound();
}

}  // namespace

// Null until an Awake has registered a manager, and again after that manager is destroyed or the
// class is reset.
GameServicesManager* GameServicesManager::GetInstance() {
  return mInstance.get();
}

void GameServicesManager::ResetClassState() {
  mInstance.reset();
  loginGameServiceButton.reset();
  leaderboardButton.reset();
  achievementButton.reset();
  isSignedInToGameService = false;
  hasPromptedToSignIn = false;
}

void GameServicesManager::Awake() {
  hasPromptedToSignIn = eng::PlayerPrefs::GetInt(kHasPromptedKey, 0) == 1;
  // The first manager stays. A later copy returns before it subscribes or registers itself, so its
  // own destruction leaves the first one's registration alone.
  if (mInstance && mInstance.get() != this) {
    eng::log::Debug("GameServicesManager::Awake: an instance exists; this copy goes");
    eng::Engine::Get().Destroy(gameObject());
    return;
  }
  if (GameServicesProxy* proxy = gameServiceProxy.get()) {
    isSignedInToGameService = proxy->IsSignedIn();
    // The callbacks capture this object, so they must not outlive it; passing it as owner lets
    // DetachFromProxy remove them.
    proxy->OnSignInSucceededEvent.Subscribe([this] { OnSignInSucceeded(); }, this);
    proxy->OnSignInFailedEvent.Subscribe([this] { OnSignInFailed(); }, this);
    proxy->OnSignedOutEvent.Subscribe([this] { OnSignedOut(); }, this);
    proxy->OnScoreSubmittedEvent.Subscribe([this] { OnScoreSubmitted(); }, this);
    attached_ = true;
  }
  mInstance = this;
  eng::Engine& engine = eng::Engine::Get();
  engine.DontDestroyOnLoad(gameObject());
  // Buttons belong to the loaded scene, so they are looked up afresh after each load and then
  // hidden. The token is kept for OnDestroy.
  sceneLoadedToken_ = engine.sceneLoaded.Subscribe([this](const std::string&) {
    FindButtons();
    UpdateButtons();
  });
}

void GameServicesManager::Start() {
  UpdateButtons();
  Invoke("AttemptSignIn", kSignInDelay, [this] { AttemptSignIn(); });
}

void GameServicesManager::OnDestroy() {
  DetachFromProxy();
  if (sceneLoadedToken_ != 0) {
    // Current is tested for null, so a manager destroyed when there is no engine skips this step.
    if (eng::Engine* engine = eng::Engine::Current()) engine->sceneLoaded.Unsubscribe(sceneLoadedToken_);
    sceneLoadedToken_ = 0;
  }
  // A discarded copy must not clear the pointer to the manager that stayed.
  if (mInstance.get() == this) mInstance.reset();
}

void GameServicesManager::DetachFromProxy() {
  if (!attached_) return;
  // Cleared first, so a second call does nothing, even if the proxy has gone in the meantime.
  attached_ = false;
  GameServicesProxy* proxy = gameServiceProxy.get();
  if (!proxy) return;
  proxy->OnSignInSucceededEvent.UnsubscribeOwner(this);
  proxy->OnSignInFailedEvent.UnsubscribeOwner(this);
  proxy->OnSignedOutEvent.UnsubscribeOwner(this);
  proxy->OnScoreSubmittedEvent.UnsubscribeOwner(this);
}

void GameServicesManager::FindButtons() {
  // Inactive ones too: the buttons are authored hidden and shown by nothing here.
  eng::Engine& engine = eng::Engine::Get();
  loginGameServiceButton = engine.FindIncludingInactive("LoginGameServiceButton");
  leaderboardButton = engine.FindIncludingInactive("LeaderboardButton");
  achievementButton = engine.FindIncludingInactive("AchievementButton");
}

// Hides the three buttons whatever the sign-in state; an empty reference is skipped.
void GameServicesManager::UpdateButtons() {
  Deactivate(loginGameServiceButton);
  Deactivate(leaderboardButton);
  Deactivate(achievementButton);
}

// Drops the references without changing whether the buttons are visible.
void GameServicesManager::ReleaseButtons() {
  loginGameServiceButton.reset();
  leaderboardButton.reset();
  achievementButton.reset();
}

// Without a proxy or a sign-in the score is dropped, not kept for later. The proxy takes a float,
// which holds every whole number exactly only up to 16,777,216.
void GameServicesManager::SubmitScore(int score) {
  if (GameServicesProxy* proxy = gameServiceProxy.get(); proxy && isSignedInToGameService)
    proxy->SubmitScore(static_cast<float>(score), 0);
}

void GameServicesManager::SubmitScore(int score, const std::string& leaderboardId) {
  if (GameServicesProxy* proxy = gameServiceProxy.get(); proxy && isSignedInToGameService)
    proxy->SubmitScore(static_cast<float>(score), leaderboardId);
}

void GameServicesManager::UnlockAchievement(const std::string& achievementId) {
  if (GameServicesProxy* proxy = gameServiceProxy.get(); proxy && isSignedInToGameService)
    proxy->UnlockAchievement(achievementId);
}

// When already signed in, the success path runs again, so its listeners are told without a new
// request. Otherwise the outcome comes back through the proxy's events.
void GameServicesManager::OnLoginButtonClicked() {
  PlayClick();
  if (isSignedInToGameService) {
    OnSignInSucceeded();
    return;
  }
  loginGameServiceButtonWasClicked = true;
  Deactivate(loginGameServiceButton);
  if (GameServicesProxy* proxy = gameServiceProxy.get()) proxy->SignIn();
}

// The sign-in flag is not cleared here but in OnSignedOut, when the proxy reports it. The last
// preference is cleared even if nobody was signed in.
void GameServicesManager::OnLogoutButtonClicked() {
  PlayClick();
  if (isSignedInToGameService) {
    loginGameServiceButtonWasClicked = false;
    Deactivate(loginGameServiceButton);
    if (GameServicesProxy* proxy = gameServiceProxy.get()) proxy->SignOut();
  }
  eng::PlayerPrefs::SetInt(kHasSignedInKey, 0);
}

void GameServicesManager::OnLeaderboardButtonClicked() {
  PlayClick();
  GameServicesProxy* proxy = gameServiceProxy.get();
  if (!proxy) return;
  // A signed-out click starts a sign-in instead; OnSignInSucceeded does not open the leaderboard
  // itself, so it takes another click.
  if (isSignedInToGameService)
    proxy->ShowLeaderboard();
  else
    proxy->SignIn();
}

void GameServicesManager::OnAchievementButtonClicked() {
  PlayClick();
  GameServicesProxy* proxy = gameServiceProxy.get();
  if (!proxy) return;
  if (isSignedInToGameService)
    proxy->ShowAchievement();
  else
    proxy->SignIn();
}

void GameServicesManager::OnSignInSucceeded() {
  eng::log::Info("GameServicesManager::OnSignInSucceeded");
  // The proxy is asked again, and only its yes sets the flag and the preference. The event below
  // goes out either way.
  if (GameServicesProxy* proxy = gameServiceProxy.get(); proxy && proxy->IsSignedIn()) {
    isSignedInToGameService = true;
    eng::PlayerPrefs::SetInt(kWasSignedInKey, 1);
  }
  OnSignInSucceededEvent.Invoke();
  UpdateButtons();
}

// The sign-in flag and the stored preferences stay as they were.
void GameServicesManager::OnSignInFailed() {
  eng::log::Info("GameServicesManager::OnSignInFailed");
  OnSignInFailedEvent.Invoke();
  UpdateButtons();
}

void GameServicesManager::OnSignedOut() {
  eng::log::Info("GameServicesManager::OnSignedOut");
  isSignedInToGameService = false;
  // With this at 0, AttemptSignIn in a later run stays quiet for a player who has been prompted
  // before.
  eng::PlayerPrefs::SetInt(kWasSignedInKey, 0);
  UpdateButtons();
}

void GameServicesManager::OnScoreSubmitted() { OnScoreSubmittedEvent.Invoke(); }

void GameServicesManager::OnAchievementUpdated() { OnAchievementUpdatedEvent.Invoke(); }

// A first run, with neither preference set, goes on to an offer. A player signed in last time is
// tried again, prompted or not. One who was prompted but is not recorded as signed in is left
// alone.
void GameServicesManager::AttemptSignIn() {
  const bool wasSignedIn = eng::PlayerPrefs::GetInt(kWasSignedInKey, 0) == 1;
  // Offered before and did not stay signed in: do not ask again.
  if (!wasSignedIn && hasPromptedToSignIn) return;
  eng::PlayerPrefs::SetInt(kHasPromptedKey, 1);
  GameServicesProxy* proxy = gameServiceProxy.get();
  if (isSignedInToGameService || !proxy) return;
  Deactivate(loginGameServiceButton);
  hasPromptedToSignIn = true;
  eng::log::Info("GameServicesManager::AttemptSignIn");
  proxy->SignIn();
}

// Reports the flags held in memory; the stored preferences are not read here.
std::string GameServicesManager::DumpState() const {
  nlohmann::json j = {{"available", IsAvailable()},
                      {"isSignedInToGameService", isSignedInToGameService},
                      {"hasPromptedToSignIn", hasPromptedToSignIn},
                      {"loginGameServiceButtonWasClicked", loginGameServiceButtonWasClicked}};
  return j.dump();
}

}  // namespace services
