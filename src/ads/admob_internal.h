#pragma once
// Shared by the controller's files: clocks, the SDK guard, and the generation
// numbers that let a handler tell whether its ad is still the current one.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/services/ads_sdk.h"

namespace ads {

namespace admob_internal {

// Bumped whenever a format's ad object is replaced or thrown away; a handler
// attached to an older object is answered as if its ad were gone.
extern std::atomic<uint64_t> bannerGeneration;
extern std::atomic<uint64_t> interstitialGeneration;
extern std::atomic<uint64_t> rewardedGeneration;
extern std::atomic<uint64_t> rewardInterstitialGeneration;
// The generation of an interstitial the SDK reported as failed (0: none); the
// frame loop destroys it.
extern std::atomic<uint64_t> failedInterstitial;

enum RewardOutcome : unsigned {
  kRewardFailedToShow = 1,
  kRewardCompleted = 2,
  kRewardIncomplete = 4,
  kRewardInterstitialEarned = 8,
};
extern std::atomic<unsigned> rewardOutcomes;

inline double GameClock() { return eng::Time::time(); }
inline std::chrono::system_clock::time_point WallClock() { return eng::Time::UtcNow(); }

// The installed SDK; throws when there is none, like any other bridge failure.
eng::ads::AdsSdk& RequireSdk();

// Runs f, logging and swallowing anything the SDK throws; false when it threw.
template <typename F>
bool Guarded(const char* where, F&& f) {
  try {
    f();
    return true;
  } catch (const std::exception& e) {
    eng::log::Warn("{} ERROR {}", where, e.what());
  } catch (...) {
    eng::log::Warn("{} ERROR (unknown)", where);
  }
  return false;
}

}  // namespace admob_internal

}  // namespace ads
