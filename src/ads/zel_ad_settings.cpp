/*
 * Defines the ad identifiers as constant strings that the request code copies when it needs a
 * unit. They are built during program start-up, so a static initialiser in another source file
 * must not rely on them being ready.
 */
#include "ads/zel_ad_settings.h"

namespace ads {

const std::string ZelAdSettings::AdMobAndroidAppId = "house-pub-7301~tripeaks-android";
const std::string ZelAdSettings::AdMobIOSAppId = "house-pub-7301~tripeaks-ios";
const std::string ZelAdSettings::AdMobAndroidBannerId = "";
const std::string ZelAdSettings::AdMobAndroidInterstitialId = "house-pub-7301/interstitial-android-1";
const std::string ZelAdSettings::AdMobAndroidRewardedId = "";
const std::string ZelAdSettings::AdMobAndroidRewardedInterstitialId = "";
const std::string ZelAdSettings::AdMobAndroidAppOpenId = "";
const std::string ZelAdSettings::AdMobIOSBannerId = "";
const std::string ZelAdSettings::AdMobIOSInterstitialId = "house-pub-7301/interstitial-ios-1";
const std::string ZelAdSettings::AdMobIOSRewardedId = "";
const std::string ZelAdSettings::AdMobIOSRewardedInterstitialId = "";
const std::string ZelAdSettings::AdMobIOSAppOpenId = "";

// The rewarded requests swap these in when both test switches are on, but after checking the real
// unit for emptiness, so test mode does not bring back a format that is switched off.
const std::string ZelAdSettings::TestBannerId = "house-test/banner";
const std::string ZelAdSettings::TestInterstitialId = "house-test/interstitial";
const std::string ZelAdSettings::TestRewardedId = "house-test/rewarded";
const std::string ZelAdSettings::TestRewardedInterstitialId = "house-test/rewarded-interstitial";
const std::string ZelAdSettings::TestAppOpenId = "house-test/app-open";

}  // namespace ads
