#pragma once
// A small particle effect: particles born at the object, flying out in its xy plane,
// falling with gravity, fading to an end colour and size, each drawn as a square
// facing the camera. Simulated on the CPU in the component's own Update, on the
// game clock.
#include <cstdint>
#include <vector>

#include "engine/render/renderers.h"

namespace eng {

struct ParticleBurst {
  float time = 0;  // seconds into each cycle
  int count = 0;
};

class ParticleSystem : public Renderer {
 public:
  // Cycle and emission.
  float duration = 5;  // seconds of a cycle
  bool loop = true;
  bool playOnAwake = true;
  float rateOverTime = 10;  // particles a second while playing
  std::vector<ParticleBurst> bursts;
  int maxParticles = 1000;
  // Each particle when born.
  float startLifetime = 5;  // seconds
  float startSpeed = 5;     // world units a second
  float startSize = 1;      // world units
  Color startColor = Color::White();
  float shapeRadius = 0;    // born at a random point within this circle around the object
  float spreadAngle = 360;  // directions within this many degrees around the object's up
  // Over its life: gravity (times 9.81 down) and the multipliers it ends with.
  float gravityModifier = 0;
  Color endColor = Color::White();
  float endSize = 1;
  TexturePtr texture;  // null: the first material's main texture, else untextured

  void Awake() override;
  void Update() override;

  void Play();
  // Stops emitting; the living particles finish their lives unless `clear`.
  void Stop(bool clear = false);
  void Clear();
  void Emit(int count);
  // Advances by `seconds` (Update does this with the frame's duration).
  void Simulate(float seconds);
  bool isPlaying() const { return playing_; }
  int particleCount() const { return int(particles_.size()); }

 protected:
  bool GeometryChanged() const override { return simulated_ != built_; }
  void BuildGeometry(RenderGeometry& g) override;

 private:
  struct Particle {
    Vec3 position, velocity;
    float age = 0, lifetime = 1, size = 1;
    Color color;
  };
  float NextRandom();  // 0..1
  void Spawn();

  std::vector<Particle> particles_;
  float time_ = 0;  // seconds into the cycle
  float pending_ = 0;  // fractional particles owed by the rate
  size_t nextBurst_ = 0;
  bool playing_ = false;
  bool emitting_ = false;
  uint64_t rng_ = 0;
  uint64_t simulated_ = 0, built_ = 0;
};

}  // namespace eng
