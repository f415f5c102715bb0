#pragma once
// An ads SDK held in memory, driven by its caller: it records what the game asks
// for and raises an ad's events only when told to (from any thread), so tests can
// reach every branch of the game's ad code.
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/ads_sdk.h"

namespace eng::ads {

class MemoryAdsSdk : public AdsSdk {
 public:
  // One ad object of any format.
  class Ad : public BannerView, public LoadableAd, public LoadedAd, public std::enable_shared_from_this<Ad> {
   public:
    Ad(MemoryAdsSdk& sdk, std::string format, std::string unitId) : format(std::move(format)), unitId(std::move(unitId)), sdk_(sdk) {}
    void SetEvents(BannerEvents e) override { bannerEvents = std::move(e); }
    void SetEvents(FullScreenEvents e) override { events = std::move(e); }
    void Load(const AdRequest& request) override;
    bool IsLoaded() const override { return loaded; }
    void Show() override;
    void Show(std::function<void(const Reward&)> onReward) override;
    void Hide() override { visible = false; }
    void Destroy() override { destroyed = true; }

    // Driving the ad as the network would.
    void CompleteLoad();
    void FailLoad(const std::string& message = "No fill");
    void Close();
    void FailShow(const std::string& message = "Show failed");
    void EarnReward();

    const std::string format;  // "banner", "interstitial", "rewarded", "rewardedInterstitial", "appOpen"
    const std::string unitId;
    BannerEvents bannerEvents;
    FullScreenEvents events;
    LoadedCallback loadedCallback;
    std::function<void(const Reward&)> rewardCallback;
    std::atomic<bool> loaded{false};
    std::atomic<bool> visible{false};
    std::atomic<bool> destroyed{false};
    std::atomic<int> shows{0};

   private:
    MemoryAdsSdk& sdk_;
  };

  struct RequestRecord {
    std::string format;
    std::string unitId;
    AdRequest request;
  };

  void Initialize(std::function<void()> done) override;
  void SetiOSAppPauseOnBackground(bool pause) override { pauseOnBackground = pause; }
  void SetRequestConfiguration(const RequestConfiguration& config) override { configurations.push_back(config); }
  void SetApplicationVolume(float v) override { volume = v; }
  std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, BannerSize size, BannerPosition position,
                                           int x, int y) override;
  std::shared_ptr<LoadableAd> CreateInterstitial(const std::string& unitId) override;
  std::shared_ptr<LoadableAd> CreateRewarded(const std::string& unitId) override;
  void LoadRewardedInterstitial(const std::string& unitId, const AdRequest& request, LoadedCallback done) override;
  void LoadAppOpen(const std::string& unitId, Orientation orientation, const AdRequest& request,
                   LoadedCallback done) override;

  // The last ad of that format, or null.
  std::shared_ptr<Ad> Last(const std::string& format) const;
  int Count(const std::string& format) const;

  // Calls that throw, as a failing native bridge does.
  bool throwOnInitialize = false;
  bool throwOnCreate = false;
  bool throwOnShow = false;

  int initializeCalls = 0;
  bool pauseOnBackground = false;
  float volume = -1;
  BannerSize lastBannerSize = BannerSize::SmartBanner;
  BannerPosition lastBannerPosition = BannerPosition::Bottom;
  std::vector<RequestConfiguration> configurations;
  std::vector<RequestRecord> requests;
  std::vector<std::shared_ptr<Ad>> ads;

 private:
  std::shared_ptr<Ad> Make(const std::string& format, const std::string& unitId);
};

}  // namespace eng::ads
