#pragma once
// Connects the game to a game service through its proxy: remembers across runs
// whether the player was signed in and whether sign-in was offered, tries to sign
// in shortly after it starts, submits scores and achievements while signed in, and
// answers the title screen's game-service buttons. One instance survives screen
// loads; a later copy destroys itself.
#include <cstdint>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "services/game_services_proxy.h"

namespace eng {
class GameObject;
}

namespace services {

class GameServicesManager : public eng::Component {
 public:
  using GameServiceManagerEvent = eng::Event<>;

  static eng::Ref<GameServicesManager> mInstance;
  static eng::Ref<eng::GameObject> loginGameServiceButton;
  static eng::Ref<eng::GameObject> leaderboardButton;
  static eng::Ref<eng::GameObject> achievementButton;
  static bool isSignedInToGameService;
  static bool hasPromptedToSignIn;
  static GameServicesManager* GetInstance();
  static void ResetClassState();

  eng::Ref<GameServicesProxy> gameServiceProxy;  // authored; may be unset
  bool loginGameServiceButtonWasClicked = false;

  GameServiceManagerEvent OnSignInSucceededEvent;
  GameServiceManagerEvent OnSignInFailedEvent;
  GameServiceManagerEvent OnSignedOutEvent;  // offered to subscribers; never raised here
  GameServiceManagerEvent OnScoreSubmittedEvent;
  GameServiceManagerEvent OnAchievementUpdatedEvent;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void UpdateButtons();
  void ReleaseButtons();
  bool IsSignedIn() const { return isSignedInToGameService; }
  bool IsAvailable() const { return static_cast<bool>(gameServiceProxy); }

  void SubmitScore(int score);
  void SubmitScore(int score, const std::string& leaderboardId);
  void UnlockAchievement(const std::string& achievementId);

  void OnLoginButtonClicked();
  void OnLogoutButtonClicked();
  void OnLeaderboardButtonClicked();
  void OnAchievementButtonClicked();

  void OnSignInSucceeded();
  void OnSignInFailed();
  void OnSignedOut();
  void OnScoreSubmitted();
  void OnAchievementUpdated();

  void AttemptSignIn();
  std::string DumpState() const override;

 private:
  void FindButtons();
  void DetachFromProxy();
  bool attached_ = false;
  uint64_t sceneLoadedToken_ = 0;
};

}  // namespace services
