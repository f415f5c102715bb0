#pragma once
// One tone of the synthesiser as it sounds, drawn a short block at a time: a few
// sine partials under an envelope. A tone drawn whole and a tone drawn block by
// block as a tune streams are the same samples, because both come from here.
#include <cstdint>

#include "content/sounds/synth.h"

namespace content::sounds {

// The envelope walked one frame at a time without calling exp per frame.
class EnvelopeWalk {
 public:
  EnvelopeWalk(const Envelope& e, double length);
  int64_t frames() const { return hold_ + release_; }
  float Next(int64_t i);

 private:
  int64_t attack_, hold_, release_;
  float sustain_;
  float fallMul_;
  float fall_ = 1;
};

class ToneVoice {
 public:
  static constexpr int kBlock = 64;
  static constexpr int kMaxPartials = 8;
  // Each oscillator is eight rotating phasors, one per lane, a frame apart.
  static constexpr int kLanes = 8;

  ToneVoice(const Timbre& timbre, double length, float freq, float freqEnd);
  // From the start of the attack to the end of the release.
  int64_t frames() const { return env_.frames(); }
  // The next kBlock frames of the tone, at unit amplitude; frames past its end are
  // left as they were.
  void NextBlock(float* out);

 private:
  struct Phasor {
    double phase = 0;  // radians at the block's first frame (kept for glides)
    double omega = 0;  // radians per frame
    float re[kLanes] = {};
    float im[kLanes] = {};
    float wr = 1, wi = 0;  // turn by kLanes frames
    void Seed();
    void Renormalize();
  };
  struct Osc {
    Phasor sine;
    float amp = 0;
    float fall = 1;
    float fallPerBlock = 1;
  };
  EnvelopeWalk env_;
  Osc osc_[kMaxPartials];
  int np_ = 0;
  bool glide_ = false;
  double glidePerBlock_ = 1;
  int64_t at_ = 0;  // the first frame of the next block
};

}  // namespace content::sounds
