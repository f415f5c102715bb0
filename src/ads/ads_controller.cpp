/*
 * Lets the first AdsController claim the static instance in Awake and give it up in OnDestroy; a
 * later copy removes itself.
 */
#include "ads/ads_controller.h"

#include "ads/single_instance.h"
#include "engine/core/engine.h"

namespace ads {

eng::Ref<AdsController> AdsController::instance;
bool AdsController::isAdVisible = false;

void AdsController::ResetClassState() {
  instance.reset();
  isAdVisible = false;
}

void AdsController::Awake() {
  KeepFirstInstance(instance, this);
}

void AdsController::OnDestroy() {
  if (instance.get() == this) instance.reset();
}

}  // namespace ads
