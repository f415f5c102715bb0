/*
 * Simulates particles on the CPU and turns the living ones into quads. Each update ages and moves
 * particles, removes the dead, then emits new ones from bursts and a steady rate along a repeating
 * or single cycle. A counter raised on visible changes is copied when geometry is built, which
 * ties the geometry to a simulation state.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace eng {
namespace {
constexpr float kGravity = 9.81f;
}

void ParticleSystem::Awake() {
  // Effects draw their own random numbers, so they never shift the game's sequence.
  rng_ = 0x9e3779b97f4a7c15ull ^ (uint64_t(handle().index) << 32 | handle().generation);
  if (playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

// A xorshift generator with a final multiplication. The top 24 bits, divided by 2^24, fit a float
// exactly and give a value from 0 up to but not including 1.
float ParticleSystem::NextRandom() {
  rng_ ^= rng_ >> 12;
  rng_ ^= rng_ << 25;
  rng_ ^= rng_ >> 27;
  return float((rng_ * 0x2545f4914f6cdd1dull) >> 40) / float(1 << 24);
}

void ParticleSystem::Play() {
  // Playing again while already playing keeps the cycle position; after Stop it starts from zero.
  if (!playing_) {
    time_ = 0;
    pending_ = 0;
    nextBurst_ = 0;
  }
  playing_ = emitting_ = true;
}

// Without `clear`, living particles go on moving and ageing until they die, since Simulate handles
// them whether or not the system plays.
void ParticleSystem::Stop(bool clear) {
  emitting_ = false;
  playing_ = false;
  if (clear) Clear();
}

void ParticleSystem::Clear() {
  if (particles_.empty()) return;
  particles_.clear();
  ++simulated_;
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
  if (count > 0) ++simulated_;
}

void ParticleSystem::Spawn() {
  if (int(particles_.size()) >= std::max(0, maxParticles)) return;
  Particle p;
  const Transform& t = transform();
  // The square root spreads points evenly over the disc; without it they would crowd the centre.
  float a = NextRandom() * 2 * kPi, r = shapeRadius * std::sqrt(NextRandom());
  p.position = t.position() + t.rotation() * Vec3{std::cos(a) * r, std::sin(a) * r, 0};
  // A spread of 30 turns the direction by -15 to 15 degrees around local z.
  float turn = (NextRandom() - 0.5f) * std::clamp(spreadAngle, 0.0f, 360.0f);
  p.velocity = t.rotation() * (Quat::AngleAxis(turn, {0, 0, 1}) * Vec3{0, 1, 0}) * startSpeed;
  // The minimum keeps the division by lifetime in BuildGeometry defined.
  p.lifetime = std::max(1e-3f, startLifetime);
  p.size = startSize;
  p.color = startColor;
  particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
  if (!(dt > 0)) return;
  bool any = !particles_.empty();
  // Age and move the living.
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity.y -= kGravity * gravityModifier * dt;
    p.position += p.velocity * dt;
  }
  // Dead particles go before emission, which frees their places under maxParticles.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (emitting_) {
    float cycle = std::max(1e-3f, duration);
    float remaining = dt;
    while (remaining > 0 && emitting_) {
      // A step stops at the end of the cycle. With a duration of 5, time 4.9 and dt 0.3, it runs
      // 0.1 here and 0.2 in the next cycle.
      float step = std::max(0.0f, std::min(remaining, cycle - time_));
      float end = time_ + step;
      // The index only moves forward, so bursts must be sorted by time.
      while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= end) {
        if (bursts[nextBurst_].time >= time_) Emit(bursts[nextBurst_].count);
        ++nextBurst_;
      }
      // Fractions carry over: 10 per second for 0.25 s gives 2.5, so 2 are emitted and 0.5 waits.
      pending_ += std::max(0.0f, rateOverTime) * step;
      int n = int(pending_);
      pending_ -= float(n);
      Emit(n);
      time_ = end;
      remaining -= step;
      if (time_ >= cycle) {
        if (loop) {
          time_ = 0;
          nextBurst_ = 0;
        } else {
          emitting_ = false;
        }
      }
    }
  }
  // A finished cycle that is not repeated stops playing once the last one dies.
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
  // `any` covers the update in which the last particle dies, so the now empty state counts as a
  // change.
  if (any || !particles_.empty()) ++simulated_;
}

void ParticleSystem::BuildGeometry(RenderGeometry& g) {
  g.Clear();
  built_ = simulated_;
  if (particles_.empty()) return;
  TexturePtr tex = texture;
  if (!tex && !materials.empty() && materials[0]) tex = materials[0]->mainTexture;
  g.Begin(tex, materials.empty() ? -1 : 0, false);
  for (const Particle& p : particles_) {
    float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    // Half the side length: size 2 with endSize 0.5 at half its life gives 2 * 0.75 * 0.5 = 0.75.
    float h = p.size * (1 + (endSize - 1) * t) * 0.5f;
    if (!(h > 0)) continue;
    Color c = p.color * Color::Lerp(Color::White(), endColor, t);
    auto v = [&](float dx, float dy, float u, float w) {
      GeometryVertex gv;
      gv.position = p.position + Vec3{dx, dy, 0};
      gv.uv = {u, w};
      gv.color = c;
      return gv;
    };
    GeometryVertex tl = v(-h, h, 0, 0), tr = v(h, h, 1, 0), br = v(h, -h, 1, 1), bl = v(-h, -h, 0, 1);
    g.AddQuad(tl, tr, br, bl);
  }
  g.End();
  g.ComputeBounds();
}

}  // namespace eng
