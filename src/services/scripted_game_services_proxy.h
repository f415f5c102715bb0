#pragma once
// A stand-in service connection for tests and test runs: answers every sign-in with
// the outcome it is told to give and records what the manager sends it. Never used
// unless a test selects it.
#include <string>
#include <utility>
#include <vector>

#include "services/game_services_proxy.h"

namespace services {

class ScriptedGameServicesProxy : public GameServicesProxy {
 public:
  enum class Answer { Succeed, Fail, Silent };
  Answer answer = Answer::Succeed;

  bool signedIn = false;
  int signIns = 0;
  int signOuts = 0;
  int leaderboardsShown = 0;
  int achievementsShown = 0;
  std::vector<std::pair<float, int>> submittedScores;
  std::vector<std::string> unlockedAchievements;

  void SignIn() override;
  void SignOut() override;
  void ShowLeaderboard() override { ++leaderboardsShown; }
  void ShowAchievement() override { ++achievementsShown; }
  bool IsSignedIn() const override { return signedIn; }
  void SubmitScore(float score, int leaderboardIndex) override { submittedScores.emplace_back(score, leaderboardIndex); }
  void UnlockAchievement(const std::string& achievementId) override { unlockedAchievements.push_back(achievementId); }
  std::string DumpState() const override;
};

}  // namespace services
