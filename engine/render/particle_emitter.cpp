/*
 * Simulates a pool of particles that are born at the object's position and then move in world
 * space on their own. OnCreate seeds the random stream and fills in a named preset; each OnUpdate
 * moves and ages the particles, removes the expired ones and spawns those that are due. SizeOf and
 * ColorOf work out the look from a particle's age when asked, so later changes to the fields also
 * affect living particles.
 */
#include "engine/render/particle_emitter.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>

namespace hh {

// Overwrites the motion and look fields but leaves emitting and maxParticles alone. The end
// colours have alpha 0, so particles have faded out by the time they are removed.
void ParticleEmitter::ApplyPreset(ParticlePreset preset) {
  switch (preset) {
    case ParticlePreset::Smoke:
      rate = 12;
      lifetime = 3.5f;
      speed = 0.6f;
      spread = 15;
      startSize = 0.4f;
      endSize = 1.8f;
      startColor = {0.45f, 0.45f, 0.5f, 0.45f};
      endColor = {0.3f, 0.3f, 0.35f, 0};
      gravity = {0, 0.15f, 0};
      drag = 0.3f;
      additive = false;
      break;
    case ParticlePreset::Fire:
      rate = 40;
      lifetime = 0.9f;
      speed = 1.2f;
      spread = 12;
      startSize = 0.45f;
      endSize = 0.1f;
      startColor = {1, 0.65f, 0.2f, 0.9f};
      endColor = {0.9f, 0.15f, 0.02f, 0};
      gravity = {0, 0.8f, 0};
      drag = 0.5f;
      additive = true;
      break;
    case ParticlePreset::Sparks:
      rate = 30;
      lifetime = 0.7f;
      speed = 4;
      spread = 50;
      startSize = 0.06f;
      endSize = 0.03f;
      startColor = {1, 0.9f, 0.5f, 1};
      endColor = {1, 0.4f, 0.1f, 0};
      gravity = {0, -9.8f, 0};
      drag = 0.2f;
      additive = true;
      break;
  }
}

void ParticleEmitter::OnCreate() {
  random_.seed(static_cast<uint32_t>(Id() * 2654435761u + 1));
  // Scene files give the preset by name; values they set after it were read into the fields already,
  // so a preset only fills in what the file left at the defaults.
  static const std::map<std::string, ParticlePreset> presets = {
      {"Smoke", ParticlePreset::Smoke}, {"Fire", ParticlePreset::Fire}, {"Sparks", ParticlePreset::Sparks}};
  // An empty or unknown name leaves the fields as they are.
  if (auto it = presets.find(preset); it != presets.end()) {
    ParticleEmitter defaults;
    ParticleEmitter chosen;
    chosen.ApplyPreset(it->second);
    auto keep = [](auto& field, const auto& defaultValue, const auto& presetValue) {
      // Only the value is compared: a rate of 20 written in the file equals the default, so Fire
      // still makes it 40.
      if (field == defaultValue) field = presetValue;
    };
    keep(rate, defaults.rate, chosen.rate);
    keep(lifetime, defaults.lifetime, chosen.lifetime);
    keep(speed, defaults.speed, chosen.speed);
    keep(spread, defaults.spread, chosen.spread);
    keep(startSize, defaults.startSize, chosen.startSize);
    keep(endSize, defaults.endSize, chosen.endSize);
    keep(startColor, defaults.startColor, chosen.startColor);
    keep(endColor, defaults.endColor, chosen.endColor);
    keep(gravity, defaults.gravity, chosen.gravity);
    keep(drag, defaults.drag, chosen.drag);
    keep(additive, defaults.additive, chosen.additive);
    keep(maxParticles, defaults.maxParticles, chosen.maxParticles);
  }
}

void ParticleEmitter::Spawn() {
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  std::uniform_real_distribution<float> unit(0, 1);
  // The square root spreads directions evenly over the cone instead of crowding the axis: with a
  // spread of 20, a draw of 0.25 gives 10 degrees.
  const float cone = glm::radians(spread) * std::sqrt(unit(random_));
  const float around = 2 * std::numbers::pi_v<float> * unit(random_);
  const Transform& t = transform();
  const Vec3 up = t.Up(), right = t.Right(), forward = t.Forward();
  const Vec3 dir = up * std::cos(cone) + (right * std::cos(around) + forward * std::sin(around)) * std::sin(cone);
  // One factor from 0.8 to 1.2 scales both speed and life, so faster particles also live longer.
  const float jitter = 0.8f + 0.4f * unit(random_);
  particles_.push_back({t.Position(), dir * speed * jitter, 0, lifetime * jitter});
}

// Works while emitting is off; whatever exceeds maxParticles is dropped, not owed.
void ParticleEmitter::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

void ParticleEmitter::OnUpdate() {
  const float dt = time().Delta();
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    // The floor at 0 keeps a long step from reversing the motion: drag 3 over 0.5 s would give
    // -0.5.
    p.velocity *= std::max(0.0f, 1 - drag * dt);
    p.position += p.velocity * dt;
  }
  // Removed before room is counted, so freed places can be filled in this same step.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  if (!emitting) return;
  // Never more owed than there is room for: a huge rate would otherwise count down for ever.
  const int room = std::max(0, maxParticles - static_cast<int>(particles_.size()));
  // Fractions carry over between frames: rate 20 at 0.016 s adds 0.32, so the fourth frame reaches
  // 1.28, spawns one and keeps 0.28.
  pending_ = std::min(pending_ + rate * dt, static_cast<float>(room) + 1);
  for (; pending_ >= 1; pending_ -= 1) Spawn();
}

float ParticleEmitter::SizeOf(const Particle& p) const {
  const float k = std::clamp(p.age / p.life, 0.0f, 1.0f);
  return startSize + (endSize - startSize) * k;
}

Color ParticleEmitter::ColorOf(const Particle& p) const {
  const float k = std::clamp(p.age / p.life, 0.0f, 1.0f);
  auto mix = [k](float a, float b) { return a + (b - a) * k; };
  return {mix(startColor.r, endColor.r), mix(startColor.g, endColor.g), mix(startColor.b, endColor.b),
          mix(startColor.a, endColor.a)};
}

}  // namespace hh
