#pragma once
// Hands whole states from one writer thread to one reader thread without locks:
// the writer fills back() and publishes it; the reader takes the newest published
// state, skipping any it missed. Neither side ever waits.
#include <atomic>
#include <cstdint>

namespace eng {

template <typename T>
class TripleBuffer {
 public:
  // Writer side.
  T& back() { return slots_[back_]; }
  void Publish() { back_ = middle_.exchange(static_cast<uint8_t>(back_ | kFresh), std::memory_order_acq_rel) & kIndex; }

  // Reader side: true when a newer state was taken into front().
  bool Fetch() {
    if (!(middle_.load(std::memory_order_acquire) & kFresh)) return false;
    front_ = middle_.exchange(front_, std::memory_order_acq_rel) & kIndex;
    return true;
  }
  const T& front() const { return slots_[front_]; }

 private:
  static constexpr uint8_t kFresh = 4;
  static constexpr uint8_t kIndex = 3;
  T slots_[3]{};
  std::atomic<uint8_t> middle_{1};
  uint8_t back_ = 0;   // writer only
  uint8_t front_ = 2;  // reader only
};

}  // namespace eng
