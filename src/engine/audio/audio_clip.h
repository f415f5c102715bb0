#pragma once
// A sound held in memory: interleaved float PCM, mono or stereo. Clips are shared
// resources registered by name; the mixer reads them from its own thread, so a
// clip's samples never change once it is made.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioClip {
 public:
  static constexpr int kMinRate = 8000;
  static constexpr int kMaxRate = 192000;

  // Null, with an error line, for a clip that cannot play: channels other than 1
  // or 2, a rate outside kMinRate..kMaxRate, no samples, or a sample count that is
  // not a whole number of frames. Samples that are not finite become silence.
  static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> interleaved, int channels,
                                           int sampleRate);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return rate_; }
  int64_t frames() const { return frames_; }
  // Seconds at pitch 1.
  float length() const { return static_cast<float>(static_cast<double>(frames_) / rate_); }
  const float* data() const { return samples_.data(); }
  const std::vector<float>& samples() const { return samples_; }

  struct Private {};  // Create is the way in
  AudioClip(Private, std::string name, std::vector<float> samples, int channels, int rate);

 private:
  std::string name_;
  std::vector<float> samples_;
  int channels_;
  int rate_;
  int64_t frames_;
};

}  // namespace eng
