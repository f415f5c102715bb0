/*
 * Keeps one process-wide shared SDK pointer; Sdk() lends it without ownership, null until one is
 * set.
 */
#include "engine/services/ads_sdk.h"


namespace eng::ads {
namespace {
std::shared_ptr<AdsSdk>& Installed() {
  static std::shared_ptr<AdsSdk> sdk;
  return sdk;
}
}  // namespace

AdsSdk* Sdk() { return Installed().get(); }
void SetSdk(std::shared_ptr<AdsSdk> sdk) { Installed() = std::move(sdk); }

}  // namespace eng::ads
