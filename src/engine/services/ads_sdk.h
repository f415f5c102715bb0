#pragma once
// The mobile ads SDK as the game sees it: initialisation, the request
// configuration, the application volume, requests with extra key-value pairs and
// the five kinds of ad object. An SDK may call its event handlers on a thread of
// its own; handlers must therefore only record state. Calls into the SDK may
// throw (std::exception), as a native SDK's bridge does; the game catches them.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng::ads {

struct AdError {
  int code = 0;
  std::string message;
};

struct AdRequest {
  std::map<std::string, std::string> extras;
};

struct RequestConfiguration {
  std::vector<std::string> testDeviceIds;
};

struct Reward {
  std::string type;
  double amount = 0;
};

struct AdValue {
  std::string currencyCode;
  long long valueMicros = 0;
};

enum class BannerSize { SmartBanner, AnchoredAdaptiveFullWidth };
enum class BannerPosition { Bottom, Custom };  // Custom: at (x, y) pixels from the top-left
enum class Orientation { Portrait, Landscape };

// Handlers an ad object calls; any may be empty.
struct BannerEvents {
  std::function<void()> loaded;
  std::function<void(const AdError&)> failedToLoad;
  std::function<void()> opening;
  std::function<void()> closed;
};

struct FullScreenEvents {
  std::function<void()> loaded;
  std::function<void(const AdError&)> failedToLoad;
  std::function<void()> opening;
  std::function<void()> closed;
  std::function<void(const AdError&)> failedToShow;
  std::function<void(const Reward&)> userEarnedReward;  // rewarded ads only
  // Ads loaded by a completion callback (rewarded interstitial, app open) report
  // these instead of opening/closed.
  std::function<void()> presented;
  std::function<void()> dismissed;
  std::function<void()> impression;
  std::function<void(const AdValue&)> paid;
};

class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void SetEvents(BannerEvents events) = 0;
  virtual void Load(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Destroy() = 0;
};

// Interstitial and rewarded ads: created for a unit, then loaded.
class LoadableAd {
 public:
  virtual ~LoadableAd() = default;
  virtual void SetEvents(FullScreenEvents events) = 0;
  virtual void Load(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;
};

// Rewarded interstitial and app-open ads: handed over already loaded.
class LoadedAd {
 public:
  virtual ~LoadedAd() = default;
  virtual void SetEvents(FullScreenEvents events) = 0;
  // The reward callback is used by rewarded interstitials only.
  virtual void Show(std::function<void(const Reward&)> onReward = {}) = 0;
  virtual void Destroy() = 0;
};

using LoadedCallback = std::function<void(std::shared_ptr<LoadedAd> ad, const AdError* error)>;

class AdsSdk {
 public:
  virtual ~AdsSdk() = default;
  virtual void Initialize(std::function<void()> done) = 0;
  // iOS only: pause the application while a full-screen ad shows.
  virtual void SetiOSAppPauseOnBackground(bool pause) = 0;
  virtual void SetRequestConfiguration(const RequestConfiguration& config) = 0;
  virtual void SetApplicationVolume(float volume) = 0;

  virtual std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, BannerSize size,
                                                   BannerPosition position, int x, int y) = 0;
  virtual std::shared_ptr<LoadableAd> CreateInterstitial(const std::string& unitId) = 0;
  virtual std::shared_ptr<LoadableAd> CreateRewarded(const std::string& unitId) = 0;
  virtual void LoadRewardedInterstitial(const std::string& unitId, const AdRequest& request,
                                        LoadedCallback done) = 0;
  virtual void LoadAppOpen(const std::string& unitId, Orientation orientation, const AdRequest& request,
                           LoadedCallback done) = 0;
};

// The SDK the game uses is its engine's (Engine::adsSdk()): none until the
// platform installs one.

}  // namespace eng::ads
