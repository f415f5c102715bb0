#pragma once
// The ad network's application and unit identifiers. These are our own house
// network's identifiers; an empty unit switches its format off.
#include <string>

namespace ads {

struct ZelAdSettings {
  static const std::string AdMobAndroidAppId;
  static const std::string AdMobIOSAppId;
  static const std::string AdMobAndroidBannerId;
  static const std::string AdMobAndroidInterstitialId;
  static const std::string AdMobAndroidRewardedId;
  static const std::string AdMobAndroidRewardedInterstitialId;
  static const std::string AdMobAndroidAppOpenId;
  static const std::string AdMobIOSBannerId;
  static const std::string AdMobIOSInterstitialId;
  static const std::string AdMobIOSRewardedId;
  static const std::string AdMobIOSRewardedInterstitialId;
  static const std::string AdMobIOSAppOpenId;

  // The network's own test units, used under the controller's test switches.
  static const std::string TestBannerId;
  static const std::string TestInterstitialId;
  static const std::string TestRewardedId;
  static const std::string TestRewardedInterstitialId;
  static const std::string TestAppOpenId;
};

}  // namespace ads
