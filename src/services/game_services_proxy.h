#pragma once
// The neutral connection to a platform game service. A concrete connection derives
// from it, talks to the service and calls the four On... steps when the service
// answers. This base does nothing and never reports being signed in, which is what
// the shipped game runs with.
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace services {

class GameServicesProxy : public eng::Component {
 public:
  using GameServiceEvent = eng::Event<>;

  GameServiceEvent OnSignInSucceededEvent;
  GameServiceEvent OnSignInFailedEvent;
  GameServiceEvent OnSignedOutEvent;
  GameServiceEvent OnScoreSubmittedEvent;

  virtual void SignIn() {}
  virtual void SignOut() {}
  virtual void ShowLeaderboard() {}
  virtual void ShowLeaderboard(const std::string& /*leaderboardId*/) {}
  virtual void ShowAchievement() {}
  virtual void OnGUI() {}

  virtual void OnSignInSucceeded() { OnSignInSucceededEvent.Invoke(); }
  virtual void OnSignInFailed() { OnSignInFailedEvent.Invoke(); }
  virtual void OnSignedOut() { OnSignedOutEvent.Invoke(); }
  virtual void OnScoreSubmitted() { OnScoreSubmittedEvent.Invoke(); }

  virtual bool IsSignedIn() const { return false; }
  virtual void SubmitScore(float /*score*/, int /*leaderboardIndex*/) {}
  virtual void SubmitScore(float /*score*/, const std::string& /*leaderboardName*/) {}
  virtual void UnlockAchievement(int /*achievementIndex*/) {}
  virtual void UnlockAchievement(const std::string& /*achievementId*/) {}
};

}  // namespace services
