#include "ads/ads_controller.h"

#include "engine/core/engine.h"

eng::Ref<AdsController> AdsController::instance;
bool AdsController::isAdVisible = false;

void AdsController::ResetClassState() {
  instance.reset();
  isAdVisible = false;
}

void AdsController::Awake() {
  if (instance && instance.get() != this) {
    eng::Engine::Get().Destroy(gameObject());
    return;
  }
  instance = this;
  if (!gameObject()->parent()) eng::Engine::Get().DontDestroyOnLoad(gameObject());
}

void AdsController::OnDestroy() {
  if (instance.get() == this) instance.reset();
}
