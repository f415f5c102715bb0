#include "ads/ads_controller.h"

#include "engine/core/class_reset.h"
#include "engine/core/engine.h"

eng::Ref<AdsController> AdsController::instance;
bool AdsController::isAdVisible = false;

namespace {
const bool kResetRegistered = eng::ClassReset::Register([] {
  AdsController::instance.reset();
  AdsController::isAdVisible = false;
});
}  // namespace

void AdsController::Awake() {
  (void)kResetRegistered;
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
