#pragma once
// Brings an interstitial's close into the frame loop and on to the screen that
// waits for it (the loading screen registers itself as the handler).
#include <atomic>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace eng {
class GameObject;
}

namespace ads {

class InterstitialAdListener : public eng::Component {
 public:
  static eng::Ref<InterstitialAdListener> _instance;
  static InterstitialAdListener* Instance() { return _instance.get(); }
  static void ResetClassState();

  eng::Ref<eng::GameObject> handler;
  std::atomic<bool> isSignalReceived{false};
  bool shouldLoadInterstitialWhenClosed = false;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  std::string DumpState() const override;

  virtual void OnInterstitialClosed();
};

}  // namespace ads
