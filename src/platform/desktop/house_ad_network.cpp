/*
 * Stands in for an ad SDK: loads succeed, fail or drag on according to the mode, and the game's
 * handlers are called from a worker thread. Ad objects turn loads and events into timed tasks,
 * whose clock moves only when AfterFrame or CoveredFrame copies in the engine's time. Cards and
 * strips are created and removed only in those frame calls, where the engine is at hand. A
 * full-screen ad passes from Show to a pending slot, then to a card with a countdown, and on
 * closing gets its last events. The ad objects guard their handlers with a mutex and keep their
 * flags atomic, since both threads use them.
 */
#include "platform/desktop/house_ad_network.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "platform/desktop/house_ad_card.h"

namespace platform {

// ---- ad objects ----

// One interstitial, rewarded, rewarded-interstitial or app-open ad. The game owns
// it through the SDK's interfaces; the network keeps it alive while it is shown.
class HouseAd : public eng::ads::LoadableAd,
                public eng::ads::LoadedAd,
                public std::enable_shared_from_this<HouseAd> {
 public:
  HouseAd(HouseAdNetwork& net, std::string format, std::string unitId)
      : format(std::move(format)), unitId(std::move(unitId)), net_(net) {}

  void SetEvents(eng::ads::FullScreenEvents e) override {
    // The worker copies these handlers in Raise, so replacing them needs the same lock.
    std::lock_guard<std::mutex> lock(mutex_);
    events_ = std::move(e);
  }
  void Load(const eng::ads::AdRequest&) override { StartLoad({}); }
  bool IsLoaded() const override { return loaded_; }
  void Show() override { Show(std::function<void(const eng::ads::Reward&)>{}); }
  void Show(std::function<void(const eng::ads::Reward&)> onReward) override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      onReward_ = std::move(onReward);
    }
    // Refuses an ad that has not loaded, was destroyed or has been shown before. The answer is a
    // posted failedToShow event, so it comes from the worker and not from inside this call.
    if (net_.mode() == HouseAdMode::Fail || !loaded_ || destroyed_ || used_) {
      auto self = shared_from_this();
      net_.Post(0, [self] { self->Raise([](auto& e) { return e.failedToShow; }, eng::ads::AdError{1, "The ad could not be shown"}); });
      return;
    }
    used_ = true;  // a house ad shows once
    // Hands over shared ownership, so the ad stays alive even if the game lets go of it before the
    // card is up.
    net_.RequestShow(shared_from_this());
  }
  // Only sets a flag: a later Show is refused, while a load under way still reports its result.
  void Destroy() override { destroyed_ = true; }

  // Loads that complete through a callback (rewarded interstitial, app open).
  void StartLoad(eng::ads::LoadedCallback done) {
    auto self = shared_from_this();
    // Read at the call and carried along, so the answer matches the mode the load began with.
    HouseAdMode mode = net_.mode();
    net_.Post(net_.loadDelaySeconds(), [self, mode, done] {
      // Like a real network, the answer comes even for an ad the game threw away.
      if (mode == HouseAdMode::None || mode == HouseAdMode::Fail) {
        eng::ads::AdError err = mode == HouseAdMode::None ? eng::ads::AdError{3, "No fill"}
                                                          : eng::ads::AdError{0, "Internal error"};
        if (done) done(nullptr, &err);
        else self->Raise([](auto& e) { return e.failedToLoad; }, err);
        return;
      }
      // Set before the handler runs, so one that calls Show straight away finds the ad loaded.
      self->loaded_ = true;
      if (done) done(self, nullptr);
      else self->Raise([](auto& e) { return e.loaded; });
    });
  }

  // Calls one handler (chosen by `pick`) on the caller's thread, outside the lock.
  template <typename Pick, typename... A>
  void Raise(Pick pick, A&&... args) {
    // Handlers may call SetEvents or Show, which take this mutex; calling them with it held would
    // deadlock.
    eng::ads::FullScreenEvents copy;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      copy = events_;
    }
    auto fn = pick(copy);
    if (fn) fn(std::forward<A>(args)...);
  }
  void GiveReward() {
    eng::ads::Reward r{"coins", 1};
    std::function<void(const eng::ads::Reward&)> cb;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      cb = onReward_;
    }
    // The event goes first, then the callback given to Show; both get the same reward.
    Raise([](auto& e) { return e.userEarnedReward; }, r);
    if (cb) cb(r);
  }
  // Chooses the event names while showing: presented and dismissed when set, opening and closed
  // otherwise.
  bool loadedByCallback = false;
  const std::string format;
  const std::string unitId;

 private:
  HouseAdNetwork& net_;
  std::mutex mutex_;
  eng::ads::FullScreenEvents events_;
  std::function<void(const eng::ads::Reward&)> onReward_;
  // Written on the worker when a load ends and read by Show and IsLoaded on the caller's thread.
  std::atomic<bool> loaded_{false};
  std::atomic<bool> destroyed_{false};
  std::atomic<bool> used_{false};
};

class HouseBanner : public eng::ads::BannerView, public std::enable_shared_from_this<HouseBanner> {
 public:
  HouseBanner(HouseAdNetwork& net, bool top) : top(top), net_(net) {}
  void SetEvents(eng::ads::BannerEvents e) override {
    std::lock_guard<std::mutex> lock(mutex_);
    events_ = std::move(e);
  }
  // Only the flags change on the worker; the strip itself is made later by AfterFrame.
  void Load(const eng::ads::AdRequest&) override {
    auto self = shared_from_this();
    HouseAdMode mode = net_.mode();
    net_.Post(net_.loadDelaySeconds(), [self, mode] {
      eng::ads::BannerEvents copy;
      {
        std::lock_guard<std::mutex> lock(self->mutex_);
        copy = self->events_;
      }
      if (mode == HouseAdMode::None || mode == HouseAdMode::Fail) {
        if (copy.failedToLoad) copy.failedToLoad({mode == HouseAdMode::None ? 3 : 0, mode == HouseAdMode::None ? "No fill" : "Internal error"});
        return;
      }
      self->loaded = true;
      // Set before the loaded handler, so a handler that calls Hide has the last word.
      self->wantVisible = true;  // a banner shows itself once it has loaded
      if (copy.loaded) copy.loaded();
    });
  }
  // Records a wish that AfterFrame carries out once the banner has also loaded.
  void Show() override { wantVisible = true; }
  void Hide() override { wantVisible = false; }
  // The next AfterFrame removes the strip and forgets the banner.
  void Destroy() override { destroyed = true; }

  const bool top;
  std::atomic<bool> loaded{false};
  std::atomic<bool> wantVisible{false};
  std::atomic<bool> destroyed{false};

 private:
  HouseAdNetwork& net_;
  std::mutex mutex_;
  eng::ads::BannerEvents events_;
};

// ---- the network ----

namespace {
// Seconds a full-screen ad runs before it can be closed.
constexpr double kCountdownSeconds = 5;
}  // namespace

bool ParseHouseAdMode(const std::string& text, HouseAdMode& out) {
  // Compares with the names HouseAdModeName gives, so the two cannot drift apart, but a new mode
  // has to join this list to be recognised. Unknown text returns false and leaves `out` as it was.
  for (HouseAdMode m : {HouseAdMode::House, HouseAdMode::None, HouseAdMode::Fail, HouseAdMode::Slow})
    if (text == HouseAdModeName(m)) {
      out = m;
      return true;
    }
  return false;
}

const char* HouseAdModeName(HouseAdMode m) {
  switch (m) {
    case HouseAdMode::House: return "house";
    case HouseAdMode::None: return "none";
    case HouseAdMode::Fail: return "fail";
    case HouseAdMode::Slow: return "slow";
  }
  return "house";
}

std::shared_ptr<HouseAdNetwork> InstallHouseAdNetwork(eng::Engine& engine, HouseAdMode mode) {
  auto n = std::make_shared<HouseAdNetwork>(mode);
  // The engine and the caller get the same network; the caller needs it for the frame calls that
  // drive it.
  engine.SetAdsSdk(n);
  return n;
}

HouseAdNetwork::HouseAdNetwork(HouseAdMode mode) : mode_(mode) { worker_ = std::thread([this] { WorkerLoop(); }); }

HouseAdNetwork::~HouseAdNetwork() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the lock, so the worker cannot miss it between its check and its wait. Tasks still
    // queued are dropped, while one already running is waited for by the join.
    stop_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

double HouseAdNetwork::loadDelaySeconds() const {
  switch (mode_) {
    case HouseAdMode::Slow: return 90;  // longer than any loading screen holds its load
    case HouseAdMode::Fail: return 0.2;
    default: return 1.0;
  }
}

void HouseAdNetwork::Initialize(std::function<void()> done) {
  eng::log::Info("HouseAdNetwork: initialised ({} ads)", HouseAdModeName(mode_));
  // Runs `done` on the worker, like the other handlers, instead of inside this call.
  Post(0, [done] {
    if (done) done();
  });
}

void HouseAdNetwork::SetRequestConfiguration(const eng::ads::RequestConfiguration& config) {
  eng::log::Debug("HouseAdNetwork: {} test devices", config.testDeviceIds.size());
}

std::shared_ptr<eng::ads::BannerView> HouseAdNetwork::CreateBanner(const std::string&, eng::ads::BannerSize,
                                                                   eng::ads::BannerPosition position, int, int) {
  // Only the Custom position gives a strip at the top; every other one goes to the bottom.
  auto b = std::make_shared<HouseBanner>(*this, position == eng::ads::BannerPosition::Custom);
  // The list does not keep the banner alive: AfterFrame finds out through lock() that the game has
  // let it go.
  banners_.push_back({b, nullptr});
  return b;
}

std::shared_ptr<eng::ads::LoadableAd> HouseAdNetwork::CreateInterstitial(const std::string& unitId) {
  return std::make_shared<HouseAd>(*this, "interstitial", unitId);
}

std::shared_ptr<eng::ads::LoadableAd> HouseAdNetwork::CreateRewarded(const std::string& unitId) {
  return std::make_shared<HouseAd>(*this, "rewarded", unitId);
}

void HouseAdNetwork::LoadRewardedInterstitial(const std::string& unitId, const eng::ads::AdRequest&,
                                              eng::ads::LoadedCallback done) {
  // Nothing else holds the ad yet; the task posted by StartLoad keeps it alive until the callback
  // receives it.
  auto ad = std::make_shared<HouseAd>(*this, "rewardedInterstitial", unitId);
  ad->loadedByCallback = true;
  ad->StartLoad(std::move(done));
}

void HouseAdNetwork::LoadAppOpen(const std::string& unitId, eng::ads::Orientation, const eng::ads::AdRequest&,
                                 eng::ads::LoadedCallback done) {
  auto ad = std::make_shared<HouseAd>(*this, "appOpen", unitId);
  ad->loadedByCallback = true;
  ad->StartLoad(std::move(done));
}

void HouseAdNetwork::Post(double delaySeconds, std::function<void()> task) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Due times follow the frame clock: posted at 12.5 with a delay of 1, a task waits for a frame
    // at 13.5 or later. A delay of 0 is due at once, without a new frame. The sequence number
    // keeps tasks with equal due times in posting order.
    tasks_.push_back({now_.load() + delaySeconds, seq_++, std::move(task)});
  }
  wake_.notify_all();
}

void HouseAdNetwork::WorkerLoop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    // With no tasks this yields end(), which is tested before it is used.
    auto due = std::min_element(tasks_.begin(), tasks_.end(), [](const Task& a, const Task& b) {
      return a.due < b.due || (a.due == b.due && a.seq < b.seq);
    });
    if (stop_) return;
    if (due == tasks_.end() || due->due > now_.load()) {
      // Needs no timeout, because due times can only be reached through a frame call or a new
      // task, and both notify.
      wake_.wait(lock);
      continue;
    }
    // Moved out before erase destroys the task. The lock is then released, as handlers may post
    // further tasks and Post takes the same mutex.
    std::function<void()> fn = std::move(due->fn);
    tasks_.erase(due);
    lock.unlock();
    fn();  // the ad's handlers run here, on the network's thread
    lock.lock();
  }
}

// Only notes the ad: building the card needs the engine, so it waits for AfterFrame.
void HouseAdNetwork::RequestShow(std::shared_ptr<HouseAd> ad) { pendingShow_ = std::move(ad); }

void HouseAdNetwork::AfterFrame(eng::Engine& engine) {
  // Moves the clock first and wakes the worker, so loads that have come due can finish.
  now_ = engine.clock().RealSeconds();
  wake_.notify_all();
  // One card at a time: a show starts only when none is up.
  if (pendingShow_ && !card_) BeginShow(engine, std::move(pendingShow_));
  pendingShow_.reset();

  // Banners follow their loads and the game's show and hide; the strip of a
  // banner the game let go goes with it.
  int variant = 0;
  for (auto it = banners_.begin(); it != banners_.end();) {
    auto b = it->banner.lock();
    if (!b || b->destroyed) {
      if (HouseBannerStrip* s = it->strip.get()) engine.Destroy(s->gameObject());
      // Erase already returns the next entry, hence the continue that skips the increment.
      it = banners_.erase(it);
      continue;
    }
    bool visible = b->loaded && b->wantVisible;
    // Created the first time the banner is to be seen; later hiding and showing only switches the
    // same strip on and off.
    if (visible && !it->strip) it->strip = HouseBannerStrip::Create(engine, b->top, variant);
    if (HouseBannerStrip* s = it->strip.get())
      if (s->gameObject()->activeSelf() != visible) s->gameObject()->SetActive(visible);
    // Numbers the remaining banners in list order, so two strips created in the same frame get
    // different variants.
    ++variant;
    ++it;
  }
}

void HouseAdNetwork::BeginShow(eng::Engine& engine, std::shared_ptr<HouseAd> ad) {
  eng::log::Info("HouseAdNetwork: showing a {} ad", ad->format);
  // Holds the ad until EndShow, whatever the game does with its own pointer.
  showing_ = std::move(ad);
  // Each show takes the next variant, so successive ads ask for different pictures.
  card_ = HouseAdCard::Create(engine, showing_->format, shownCount_++, kCountdownSeconds);
  startedAt_ = engine.clock().RealSeconds();
  auto self = showing_;
  // One task raises both events, so the impression always follows the opening.
  Post(0, [self] {
    if (self->loadedByCallback) self->Raise([](auto& e) { return e.presented; });
    else self->Raise([](auto& e) { return e.opening; });
    self->Raise([](auto& e) { return e.impression; });
  });
  // As on a phone: the ad's activity takes the screen, the game loses focus and pauses.
  engine.ApplicationFocus(false);
  engine.ApplicationPause(true);
}

// Runs the countdown and watches for the closing input while a card is up; without a card it does
// nothing.
void HouseAdNetwork::CoveredFrame(eng::Engine& engine) {
  if (!card_) return;
  double real = engine.clock().RealSeconds();
  now_ = real;
  wake_.notify_all();
  // Counted on the real clock: started at 100, a frame at 103.2 leaves 5 - 3.2 = 1.8 seconds,
  // labelled "Close in 2", and from 105 on the card can be closed.
  card_->SetRemaining(kCountdownSeconds - (real - startedAt_));

  eng::Input& in = engine.input();
  // Done on every covered frame, also during the countdown, when the return below skips reading
  // the input.
  in.BeginFrame();
  if (!card_->closable()) return;
  using eng::Key;
  // Keys and pad buttons close the card from anywhere; the mouse and touches have to hit the close
  // control.
  bool close = in.GetKeyDown(Key::Escape) || in.GetKeyDown(Key::Return) || in.GetKeyDown(Key::KeypadEnter) ||
               in.GetKeyDown(Key::Space) || in.GetKeyDown(Key::Backspace) || in.GetKeyDown(Key::JoystickButton0) ||
               in.GetKeyDown(Key::JoystickButton1) || in.GetButtonDown("JoystickButtonClick");
  if (!close && in.GetMouseButtonDown(0)) {
    eng::Vec2 p = in.mousePosition();
    close = card_->CloseContains(p.x, p.y);
  }
  for (int i = 0; !close && i < in.touchCount(); ++i) {
    const eng::Touch& t = in.GetTouch(i);
    // Only a touch that begins on the control counts, so a finger already resting there does not
    // close the card when the countdown ends.
    close = t.phase == eng::TouchPhase::Began && card_->CloseContains(t.position.x, t.position.y);
  }
  if (close) EndShow(engine);
}

void HouseAdNetwork::EndShow(eng::Engine& engine) {
  eng::log::Info("HouseAdNetwork: the {} ad was closed", showing_->format);
  // Hidden first, so the card is off the screen whenever the engine gets round to removing it.
  card_->gameObject()->SetActive(false);
  engine.Destroy(card_->gameObject());
  // Lets AfterFrame start the next ad and makes CoveredFrame return early.
  card_ = nullptr;
  // Has to come after the log line, which still reads showing_. From here the posted task keeps
  // the ad alive until its last handler has run.
  auto self = std::move(showing_);
  bool rewarded = self->format == "rewarded" || self->format == "rewardedInterstitial";
  // The close control only comes once the countdown has run: a rewarded ad was watched.
  Post(0, [self, rewarded] {
    // Given before the closing event, so a game that resumes on that event already has the reward.
    if (rewarded) self->GiveReward();
    if (self->loadedByCallback) self->Raise([](auto& e) { return e.dismissed; });
    else self->Raise([](auto& e) { return e.closed; });
  });
  // Undoes BeginShow in reverse order: the pause ends before the focus returns.
  engine.ApplicationPause(false);
  engine.ApplicationFocus(true);
}

}  // namespace platform
