#pragma once
// A looping tune as notes to play rather than samples: drawn whole into a canvas,
// or block by block as it is heard, with the same samples either way. Drawn in
// blocks, a tune needs only its playing notes' voices and its echo's delay line,
// never a buffer of the whole tune in floats.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "content/sounds/synth.h"

namespace content::sounds {

class ToneVoice;

struct Score {
  double seconds = 0;  // one lap of the loop
  int channels = 2;
  std::vector<Timbre> timbres;
  struct Note {
    size_t timbre = 0;
    Tone tone;
  };
  // Mixed in this order; each note at most a lap long.
  std::vector<Note> notes;
  double echoSeconds = 0;
  float feedback = 0;
  float wet = 0;
  float peak = 0.24f;  // the finished tune's loudest sample
};

// The tune drawn whole: every note mixed into a looping canvas, the echo, then
// scaled to its peak.
Canvas DrawWhole(const Score& score);

class TuneStream {
 public:
  // What a lap begins with, found by drawing the loop twice in blocks: the echo's
  // line after a lap that primes it, and the gain that brings the tune to its peak.
  struct Start {
    std::optional<EchoLine> echo;  // none when the echo is longer than the loop
    float gain = 1;
  };
  static Start FindStart(const Score& score);

  TuneStream(const Score& score, Start start);
  ~TuneStream();
  TuneStream(const TuneStream&) = delete;
  TuneStream& operator=(const TuneStream&) = delete;

  int64_t frames() const { return frames_; }
  // The next `count` frames of the finished tune, interleaved, going round the loop.
  void Read(float* out, int64_t count);

 private:
  struct Playing;
  // The notes alone (no echo, no gain) over [from, from + count) of a lap.
  void Dry(float* out, int64_t from, int64_t count);

  Score score_;
  int64_t frames_;
  Start start_;
  std::optional<EchoLine> echo_;
  std::vector<Playing> playing_;
  int64_t at_ = 0;  // the lap frame Read gives next
};

}  // namespace content::sounds
