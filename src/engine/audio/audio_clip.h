#pragma once
// A sound held in memory: interleaved 16-bit PCM, mono or stereo (half the memory of
// floats, and more than enough for what the speakers get). Clips are shared
// resources registered by name; the mixer reads them from its own thread through a
// shared block of samples that never changes once it is there, and the audio system
// holds each block for as long as the mixer may still read it.
//
// A clip may be registered before its samples exist (a long tune drawn on a worker
// thread): it plays as silence until Fill hands the samples over. A clip can let go
// of its samples (DropSamples) and be filled again later: a long tune that is not
// playing need not stay in memory. A clip drawn on demand does that by itself: it
// asks for its samples when an audio source takes it, and lets them go when the
// last source holding it lets go.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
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

  // What the mixer plays: the samples with their layout. Never changes once made.
  struct Pcm {
    std::vector<int16_t> samples;
    int channels = 1;
    int rate = 0;
    int64_t frames = 0;
  };

  // Gives a pending (or dropped) clip its samples, from any thread. False, with an
  // error line, for samples Create would refuse or a clip that has its samples.
  bool Fill(const std::vector<float>& interleaved);
  // The same with samples already encoded (Encode).
  bool Fill(std::vector<int16_t> interleaved);
  static int16_t Encode(float s);
  // Lets go of the samples until the clip is filled again; a source playing it
  // comes to its end (with the usual short fade, from samples the audio system
  // holds until the mixer has moved on).
  void DropSamples();
  bool ready() const { return ready_.load(std::memory_order_acquire); }
  // The samples, shared; null until the clip is ready.
  std::shared_ptr<const Pcm> pcm() const;

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return rate_; }
  // 0 until the clip is ready.
  int64_t frames() const { return ready() ? frames_ : 0; }
  // Seconds at pitch 1.
  float length() const { return static_cast<float>(static_cast<double>(frames()) / rate_); }
  // Null until the clip is ready; valid until the clip drops its samples.
  const int16_t* data() const;
  static float Decode(int16_t s) { return static_cast<float>(s) * (1.0f / kScale); }
  // A float copy of the samples (for tools and checks; empty until ready).
  std::vector<float> DecodedSamples() const;

  // ---- drawn on demand ----
  // From now on `request` (called on the game thread, never twice before the samples
  // come) is how the clip asks for its samples while a source holds it; with no
  // source holding it the clip keeps none. Null: the clip keeps what it is given.
  void DrawOnDemand(std::function<void()> request);
  // The drawer, before it draws: false (and the request is void) when no source
  // holds the clip any more.
  bool StillWanted();
  // The drawer's Fill: the samples are kept only while a source holds the clip (or
  // it is not drawn on demand); false when they were not wanted.
  bool FillWanted(std::vector<int16_t> interleaved);
  // Audio sources holding the clip (AudioSource::SetClip and its end).
  void Hold();
  void LetGo();
  int holders() const { return holders_.load(std::memory_order_relaxed); }

  struct Private {};  // Create is the way in
  AudioClip(Private, std::string name, int channels, int rate);

 private:
  std::string name_;
  int channels_;
  int rate_;
  mutable std::mutex mutex_;  // pcm_ (the game thread and a drawing worker)
  std::shared_ptr<const Pcm> pcm_;
  int64_t frames_ = 0;
  std::atomic<bool> ready_{false};
  // Drawn on demand (under mutex_).
  std::function<void()> request_;
  bool requested_ = false;
  std::atomic<int> holders_{0};

  bool Store(std::vector<int16_t>&& interleaved, size_t bad);
};

}  // namespace eng
