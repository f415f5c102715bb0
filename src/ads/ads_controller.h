#pragma once
// AdsController: a scene singleton kept for the screens that carry one.
// SecondNetworkAdsController: the place of a second ad network, which this game
// does not have; it never has an ad.
#include "engine/core/component.h"
#include "engine/core/object.h"

namespace ads {

class AdsController : public eng::Component {
 public:
  static eng::Ref<AdsController> instance;
  static bool isAdVisible;
  static void ResetClassState();

  void Awake() override;
  void OnDestroy() override;
};

class SecondNetworkAdsController {
 public:
  static bool IsFullscreenLoaded() { return false; }
  static void LoadFullscreen() {}
  static void ShowFullscreen() {}
  static void ShowBannerAd() {}
  static void ShowTopBannerAd() {}
  static void HideBannerAd() {}
};

}  // namespace ads
