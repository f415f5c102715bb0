#pragma once
// Base for whoever grants rewards: the ad controller tells every listener present
// how a rewarded ad went. The base does nothing.
#include "engine/core/component.h"

namespace ads {

class RewardAdListener : public eng::Component {
 public:
  bool isRewardAdAvailable = true;

  virtual void OnRewardVideoCompleted() {}
  virtual void OnRewardVideoClosed() {}
  virtual void OnRewardVideoIncomplete() {}
  virtual void OnRewardVideoFailedToShow() {}
  virtual void OnRewardAdNotAvailable() {}
  virtual void OnRewardAdLoaded() {}
};

}  // namespace ads
