#pragma once
// A small additive synthesiser for the game's own sounds: tones made of a few sine
// partials with a soft envelope, filtered noise, and an echo, drawn into a buffer.
// A looping buffer wraps whatever rings past its end round to its start, so the
// loop point is seamless by construction.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {
class AudioClip;
}

namespace content::sounds {

inline constexpr int kRate = 48000;

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
float Midi(float note);

// The left and right gains of a sound at `amp` placed at `pan` (-1 left .. 1
// right); a mono buffer takes `amp` on its one channel.
std::pair<float, float> PanGains(int channels, float amp, float pan);

// A feedback echo run frame by frame through a delay line, written into the frames
// as it goes: the line holds what the echo reads back, dry plus echo, from its
// length before. On a stereo buffer each repeat crosses to the other side.
class EchoLine {
 public:
  // The line starts holding `delayFrames` frames from `first`.
  EchoLine(int64_t delayFrames, int channels, const float* first);
  // One frame; `write` false only fills the line (the lap that primes a loop).
  void Step(float* s, float feedback, float wet, bool write) {
    float* back = line_.data() + at_;
    if (channels_ == 1) {
      const float echo = feedback * back[0];
      back[0] = s[0] + echo;
      if (write) s[0] += wet * echo;
    } else {
      const float l = feedback * back[1], r = feedback * back[0];
      back[0] = s[0] + l;
      back[1] = s[1] + r;
      if (write) {
        s[0] += wet * l;
        s[1] += wet * r;
      }
    }
    at_ += static_cast<size_t>(channels_);
    if (at_ == line_.size()) at_ = 0;
  }

 private:
  int channels_;
  std::vector<float> line_;
  size_t at_ = 0;  // the line's oldest frame, overwritten next
};

class Canvas {
 public:
  Canvas(double seconds, int channels, bool loops);
  int64_t frames() const { return frames_; }
  int channels() const { return channels_; }
  bool loops() const { return loops_; }
  double seconds() const { return static_cast<double>(frames_) / kRate; }
  std::vector<float>& samples() { return samples_; }
  const std::vector<float>& samples() const { return samples_; }

  // Position of a frame inside the buffer: wrapped for a loop, -1 past the end
  // of a one-shot.
  int64_t Index(int64_t frame) const;
  float Peak() const;
  void Scale(float gain);
  void NormalizePeak(float peak);
  // A feedback echo; on a stereo buffer each repeat crosses to the other side.
  void Echo(double delaySeconds, float feedback, float wet);

  // Hands the samples over to a clip (the canvas is spent).
  std::shared_ptr<eng::AudioClip> ToClip(const std::string& name) &&;

 private:
  int64_t frames_;
  int channels_;
  bool loops_;
  std::vector<float> samples_;
};

struct Partial {
  float ratio = 1;  // of the tone's frequency
  float amp = 1;
  float decay = 0;  // extra decay time constant in seconds (0: none), for bright partials that fade first
};

// How a tone swells and dies: a smooth attack, an exponential fall from 1 to the
// sustain level, and a release that reaches exactly 0.
struct Envelope {
  float attack = 0.005f;
  float decay = 0;  // time constant in seconds; 0: no fall
  float sustain = 1;
  float release = 0.1f;
};

struct Timbre {
  std::vector<Partial> partials;
  Envelope env;
};

struct Tone {
  double start = 0;   // seconds
  double length = 0;  // until the release begins
  float freq = 440;
  float freqEnd = 0;  // 0: steady; otherwise an exponential glide to it over length + release
  float amp = 0.5f;
  float pan = 0;      // -1 left .. 1 right (stereo buffers)
};

void AddTone(Canvas& c, const Timbre& timbre, const Tone& tone);

// Tunes repeat the same notes; each distinct one is drawn once and mixed in again.
class ToneCache {
 public:
  // The tone at unit amplitude, mono, from its start to the end of its release.
  const std::vector<float>& Get(const Timbre& timbre, double length, float freq, float freqEnd);

 private:
  std::map<std::vector<double>, std::vector<float>> tones_;
};

void AddTone(Canvas& c, ToneCache& cache, const Timbre& timbre, const Tone& tone);

struct Noise {
  double start = 0;
  double length = 0;
  float amp = 0.3f;
  float centre = 2000;     // band-pass centre in Hz
  float centreEnd = 0;     // 0: steady; otherwise swept exponentially
  float q = 1;             // band width: higher is narrower
  Envelope env;
  uint32_t seed = 1;
};

void AddNoise(Canvas& c, const Noise& noise);

}  // namespace content::sounds
