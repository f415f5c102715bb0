#pragma once
// What a new consent choice asks of the ad controller: take the choice for the
// ad requests from now on, and drop every ad object made under the old one.
#include <string>

namespace ad_consent {

void SetConsent(const std::string& choice);
void DisposeAllAds();

}  // namespace ad_consent
