#pragma once
// Our house ad network: the desktop's stand-in for the mobile ads SDK. Loads
// finish on a worker thread after a delay and their handlers run on that thread,
// as a real SDK's do. A shown full-screen ad is a card drawn by the game itself;
// while it covers the game, the game goes through the application pause and focus
// steps as on a phone and no game frame runs. Banners are strips at the top or the
// bottom. Nothing is fetched and nothing is tracked.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/object.h"
#include "engine/services/ads_sdk.h"

namespace eng {
class Engine;
}

namespace platform {

enum class HouseAdMode {
  House,  // every request fills after a short delay
  None,   // the network never fills
  Fail,   // every load and every show fails with an error
  Slow,   // loads take longer than a loading screen waits
};
bool ParseHouseAdMode(const std::string& text, HouseAdMode& out);
const char* HouseAdModeName(HouseAdMode m);

class HouseAd;
class HouseBanner;
class HouseAdCard;
class HouseBannerStrip;

class HouseAdNetwork : public eng::ads::AdsSdk {
 public:
  explicit HouseAdNetwork(HouseAdMode mode);
  ~HouseAdNetwork() override;

  // ---- the SDK ----
  void Initialize(std::function<void()> done) override;
  void SetiOSAppPauseOnBackground(bool) override {}
  void SetRequestConfiguration(const eng::ads::RequestConfiguration& config) override;
  void SetApplicationVolume(float volume) override { volume_ = volume; }
  std::shared_ptr<eng::ads::BannerView> CreateBanner(const std::string& unitId, eng::ads::BannerSize size,
                                                     eng::ads::BannerPosition position, int x, int y) override;
  std::shared_ptr<eng::ads::LoadableAd> CreateInterstitial(const std::string& unitId) override;
  std::shared_ptr<eng::ads::LoadableAd> CreateRewarded(const std::string& unitId) override;
  void LoadRewardedInterstitial(const std::string& unitId, const eng::ads::AdRequest& request,
                                eng::ads::LoadedCallback done) override;
  void LoadAppOpen(const std::string& unitId, eng::ads::Orientation orientation, const eng::ads::AdRequest& request,
                   eng::ads::LoadedCallback done) override;

  // ---- the frame loop's side ----
  // After every game frame: moves the network's clock on, starts a full-screen ad
  // the game asked to show, and puts banners in step with their loads.
  void AfterFrame(eng::Engine& engine);
  // True while a full-screen ad covers the game: run CoveredFrame instead of a game frame.
  bool covering() const { return card_ != nullptr; }
  // One frame of the ad alone: its countdown and its close control.
  void CoveredFrame(eng::Engine& engine);

  HouseAdMode mode() const { return mode_; }
  double loadDelaySeconds() const;

  // Used by the ad objects.
  void Post(double delaySeconds, std::function<void()> task);
  void RequestShow(std::shared_ptr<HouseAd> ad);
  double now() const { return now_.load(); }

 private:
  void WorkerLoop();
  void BeginShow(eng::Engine& engine, std::shared_ptr<HouseAd> ad);
  void EndShow(eng::Engine& engine);

  HouseAdMode mode_;
  float volume_ = 1;
  std::atomic<double> now_{0};

  struct Task {
    double due;
    uint64_t seq;
    std::function<void()> fn;
  };
  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<Task> tasks_;
  uint64_t seq_ = 0;
  bool stop_ = false;
  std::thread worker_;

  // Frame-thread state.
  std::shared_ptr<HouseAd> pendingShow_;
  std::shared_ptr<HouseAd> showing_;
  HouseAdCard* card_ = nullptr;
  double startedAt_ = 0;
  struct BannerSlot {
    std::weak_ptr<HouseBanner> banner;
    eng::Ref<HouseBannerStrip> strip;
  };
  std::vector<BannerSlot> banners_;
  int shownCount_ = 0;
};

// Makes a network and installs it as the engine's ads SDK.
std::shared_ptr<HouseAdNetwork> InstallHouseAdNetwork(eng::Engine& engine, HouseAdMode mode);

}  // namespace platform
