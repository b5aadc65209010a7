// Rigidbody: makes the collider on its object move under the simulation (or, kinematic, under its
// transform). Settings are plain fields, read at every fixed step; forces last one fixed step.
// Depends on engine/core and the physics world service.
#pragma once

#include "engine/core/component.h"
#include "engine/math/math.h"

#include <cstdint>

namespace hh {

class Collider;

enum class Freeze : uint8_t {
  None = 0,
  PositionX = 1 << 0,
  PositionY = 1 << 1,
  PositionZ = 1 << 2,
  RotationX = 1 << 3,
  RotationY = 1 << 4,
  RotationZ = 1 << 5,
  Position = PositionX | PositionY | PositionZ,
  Rotation = RotationX | RotationY | RotationZ,
  All = Position | Rotation,
};
constexpr Freeze operator|(Freeze a, Freeze b) { return Freeze(uint8_t(a) | uint8_t(b)); }
constexpr bool Has(Freeze set, Freeze axis) { return (uint8_t(set) & uint8_t(axis)) == uint8_t(axis); }

class Rigidbody : public Component {
 public:
  float mass = 1.0f;  // kilograms
  bool useGravity = true;
  bool isKinematic = false;  // moved by its transform only
  Freeze constraints = Freeze::None;

  // A force in newtons over the next fixed step (not an impulse); ignored while kinematic.
  void AddForce(Vec3 force) { pendingForce_ += force; }
  Vec3 Velocity() const;
  void SetVelocity(Vec3 velocity);
  // The collider this body simulates: the first enabled solid one on its object, else the first trigger.
  Collider* Driven() const;

  void OnEnable() override;
  void OnDisable() override;

  template <class V>
  void Fields(V& v) {
    v("mass", mass);
    v("useGravity", useGravity);
    v("isKinematic", isKinematic);
    v("constraints", constraints);  // a member name or the sum of the axis bits
  }

 private:
  friend class PhysicsService;
  friend struct PhysicsInternals;
  Vec3 pendingForce_{0, 0, 0};
  bool simulating_ = false;  // between OnEnable and OnDisable
  // The settings the world holds; a negative mass means none yet.
  float appliedMass_ = -1;
  bool appliedGravity_ = true;
  Freeze appliedConstraints_ = Freeze::None;
};

}  // namespace hh
