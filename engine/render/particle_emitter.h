// ParticleEmitter: camera-facing billboards (smoke, fire, sparks) emitted from its object along
// its local up axis. Simulated on game time in the per-frame step, so pausing freezes them; drawn
// after the opaque geometry. Its own random stream leaves the game's numbers untouched.
#pragma once

#include "engine/core/component.h"
#include "engine/render/device.h"

#include <random>
#include <string>
#include <vector>

namespace hh {

enum class ParticlePreset { Smoke, Fire, Sparks };

class ParticleEmitter : public Component {
 public:
  // A scene names a preset and may then tune any value; the preset is applied first.
  template <class V>
  void Fields(V& v) {
    v("preset", preset);
    v("emitting", emitting);
    v("rate", rate);
    v("lifetime", lifetime);
    v("speed", speed);
    v("spread", spread);
    v("startSize", startSize);
    v("endSize", endSize);
    v("startColor", startColor);
    v("endColor", endColor);
    v("gravity", gravity);
    v("drag", drag);
    v("additive", additive);
    v("maxParticles", maxParticles);
  }
  // A scene file's values beyond these would spawn more particles than memory holds.
  static constexpr float kMaxRate = 1000;
  static constexpr int kMaxParticles = 10000;
  template <class L>
  void Limits(L& limit) const {
    limit("rate", rate, 0.0f, kMaxRate);
    limit("maxParticles", maxParticles, 0, kMaxParticles);
  }
  std::string preset;  // "", "Smoke", "Fire" or "Sparks"

  bool emitting = true;
  float rate = 20;            // particles per second
  float lifetime = 1.5f;      // seconds, each particle
  float speed = 1;            // world units per second at birth
  float spread = 20;          // degrees off the up axis
  float startSize = 0.3f;     // world units
  float endSize = 0.8f;
  Color startColor{1, 1, 1, 0.8f};
  Color endColor{1, 1, 1, 0};
  Vec3 gravity{0, 0, 0};      // world units per second squared
  float drag = 0;             // fraction of speed lost per second
  bool additive = false;      // light-like (fire, sparks) rather than covering (smoke)
  int maxParticles = 300;

  void ApplyPreset(ParticlePreset preset);
  void Emit(int count);  // a burst now
  void Clear() { particles_.clear(); }

  struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age;
    float life;
  };
  const std::vector<Particle>& Particles() const { return particles_; }
  float SizeOf(const Particle& p) const;
  Color ColorOf(const Particle& p) const;

  void OnCreate() override;
  void OnUpdate() override;

 private:
  void Spawn();

  std::vector<Particle> particles_;
  float pending_ = 0;
  std::minstd_rand random_;
};

}  // namespace hh
