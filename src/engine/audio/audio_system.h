#pragma once
// The engine's audio: a fixed set of voices that audio sources play through, and
// the mixer that turns them into interleaved stereo samples.
//
// Threads: the game thread changes sources; once a frame Update() copies every
// voice's wanted state into a lock-free triple buffer. Mix() (the audio device's
// thread, or the game thread in a headless run) takes the newest state, owns the
// playback positions and publishes them back through one atomic word per voice.
// Mix never allocates, never waits: if the game thread happens to be advancing the
// voices itself at that instant (no output attached yet), Mix writes silence.
// The samples a snapshot names stay held by the system until the mixer has settled
// on a later snapshot that no longer names them, so a clip may drop its samples
// at any time.
//
// Without an output (tests, headless runs with no audio file) nothing calls Mix;
// Update then advances the voices by the frame's real duration, silently, so
// sources still reach their end. The first Mix call attaches the output for good
// (until DetachOutput).
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/soft_limiter.h"
#include "engine/audio/triple_buffer.h"
#include "engine/audio/voice_mixer.h"

namespace eng {

class AudioClip;
class AudioSource;

class AudioSystem {
 public:
  static constexpr int kMaxVoices = 64;
  static constexpr int kDefaultRate = 48000;

  explicit AudioSystem(int sampleRate = kDefaultRate);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  int sampleRate() const { return rate_; }
  int channels() const { return 2; }
  // Scales everything that plays; 0 to 1. The default leaves room for a few
  // sounds at once before the limiter has to step in.
  static constexpr float kDefaultMaster = 0.8f;
  void SetMasterVolume(float volume);

  // Game thread, once a frame (Engine::Frame): hands the sources' state to the mixer.
  void Update(double realDeltaSeconds);

  // Any one thread at a time: adds nothing, writes `frames` frames of interleaved
  // stereo into `out` (overwriting it).
  void Mix(float* interleavedStereo, int frames);
  // Game thread, headless: mixes exactly the frames that `seconds` of real time
  // amount to, carrying the fraction of a frame over to the next call.
  void MixSeconds(double seconds, std::vector<float>& out);
  // The device that called Mix is gone; Update advances the voices again.
  void DetachOutput();
  bool outputAttached() const { return attached_.load(std::memory_order_acquire); }
  // Voices held by sources right now.
  int voicesInUse() const;

  // ---- used by AudioSource (game thread) ----
  // A free voice for the source, or -1 (and a log line) when all are taken.
  int Acquire(AudioSource* source);
  void Release(int voice);
  // Starts the voice again from `startSeconds`; returns the voice's new serial.
  uint32_t Restart(int voice, double startSeconds);
  struct Report {
    uint32_t serial = 0;
    bool ended = false;
    int64_t frame = 0;  // clip frames
  };
  Report ReadReport(int voice) const;

 private:
  struct Snapshot {
    std::array<mixer::VoiceControl, kMaxVoices> voices;
    float master = 1;
    uint64_t serial = 0;  // counts the published snapshots
  };
  // Samples the mixer may still read, and the last snapshot that named them.
  struct Held {
    std::shared_ptr<const AudioClip::Pcm> pcm;
    uint64_t lastSnapshot = 0;
  };
  struct Slot {
    AudioSource* owner = nullptr;
    uint32_t serial = 0;
    double startSeconds = 0;
  };
  void Publish();
  void MixLocked(float* out, int frames);
  void Hold(std::shared_ptr<const AudioClip::Pcm> pcm);
  void LetGoOfUnplayed();

  int rate_;
  float master_ = kDefaultMaster;
  // Game thread.
  std::array<Slot, kMaxVoices> slots_{};
  std::vector<Held> held_;
  uint64_t published_ = 0;
  double frameCarry_ = 0;    // MixSeconds
  double advanceCarry_ = 0;  // the silent advance without an output
  // Shared.
  TripleBuffer<Snapshot> snapshots_;
  std::array<std::atomic<uint64_t>, kMaxVoices> reports_{};
  std::atomic<bool> attached_{false};
  // The snapshot the mixer's voices last reflected in full (no fade-out of an
  // older sound still running): samples named only by older ones are unread.
  std::atomic<uint64_t> settled_{0};
  std::atomic_flag mixing_ = ATOMIC_FLAG_INIT;
  // Mixer side.
  std::array<mixer::VoiceState, kMaxVoices> states_{};
  mixer::SoftLimiter limiter_;
};

}  // namespace eng
