#pragma once
// The last stage of the mix: sounds that pile up (a click, a bump and a chime on
// the same frame) are turned down smoothly instead of being cut at full scale.
// Below the knee it passes samples unchanged; above it the output peak bends
// towards the ceiling and never reaches it. The gain falls at once when a peak
// needs it and recovers over the release time, both channels alike.
namespace eng::mixer {

class SoftLimiter {
 public:
  static constexpr float kKnee = 0.7f;       // -3.1 dBFS: untouched below
  static constexpr float kCeiling = 0.94f;   // -0.5 dBFS: never reached
  static constexpr float kReleaseSeconds = 0.08f;

  explicit SoftLimiter(int sampleRate);
  // Limits interleaved stereo in place.
  void Process(float* interleavedStereo, int frames);

 private:
  float gain_ = 1;
  float release_;  // share of the way back to unity gain per frame
};

}  // namespace eng::mixer
