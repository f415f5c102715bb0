#pragma once
// A sound held in memory: interleaved 16-bit PCM, mono or stereo (half the memory of
// floats, and more than enough for what the speakers get). Clips are shared
// resources registered by name; the mixer reads them from its own thread, so a
// clip's samples never change once they are there.
//
// A clip may be registered before its samples exist (a long tune drawn on a worker
// thread): it plays as silence until Fill hands the samples over, once.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioClip {
 public:
  static constexpr int kMinRate = 8000;
  static constexpr int kMaxRate = 192000;
  static constexpr float kScale = 32767.0f;

  // Null, with an error line, for a clip that cannot play: channels other than 1
  // or 2, a rate outside kMinRate..kMaxRate, no samples, or a sample count that is
  // not a whole number of frames. Samples that are not finite become silence;
  // samples beyond -1..1 are clipped.
  static std::shared_ptr<AudioClip> Create(std::string name, const std::vector<float>& interleaved, int channels,
                                           int sampleRate);
  // A clip whose samples come later through Fill; null as Create for a bad
  // channel count or rate.
  static std::shared_ptr<AudioClip> CreatePending(std::string name, int channels, int sampleRate);

  // Gives a pending clip its samples (any thread, once). False, with an error line,
  // for samples Create would refuse or a clip that already has its samples.
  bool Fill(const std::vector<float>& interleaved);
  bool ready() const { return ready_.load(std::memory_order_acquire); }

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return rate_; }
  // 0 until the clip is ready.
  int64_t frames() const { return ready() ? frames_ : 0; }
  // Seconds at pitch 1.
  float length() const { return static_cast<float>(static_cast<double>(frames()) / rate_); }
  // Null until the clip is ready.
  const int16_t* data() const { return ready() ? samples_.data() : nullptr; }
  static float Decode(int16_t s) { return static_cast<float>(s) * (1.0f / kScale); }
  // A float copy of the samples (for tools and checks; empty until ready).
  std::vector<float> DecodedSamples() const;

  struct Private {};  // Create is the way in
  AudioClip(Private, std::string name, int channels, int rate);

 private:
  std::string name_;
  std::vector<int16_t> samples_;
  int channels_;
  int rate_;
  int64_t frames_ = 0;
  std::atomic<bool> ready_{false};
};

}  // namespace eng
