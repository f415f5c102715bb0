/*
 * Writes consent calls to the log; neither function keeps the choice or returns anything.
 */
#include "consent/ad_consent.h"

#include "engine/core/log.h"

namespace ad_consent {

void SetConsent(const std::string& choice) { eng::log::Info("ad_consent::SetConsent {}", choice); }

void DisposeAllAds() { eng::log::Info("ad_consent::DisposeAllAds"); }

}  // namespace ad_consent
