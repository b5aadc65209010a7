// CharacterController: the player's capsule. Move(displacement) walks it at once with
// collide-and-slide (slides along walls, climbs ledges up to stepOffset, never ends inside static
// geometry); gravity pulls it down on every fixed step. It is a collider, so triggers report it.
// Depends on engine/core and the physics world service.
#pragma once

#include "engine/physics/collider.h"

#include <cstdint>

namespace hh {

enum class CollisionFlags : uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) { return CollisionFlags(uint8_t(a) | uint8_t(b)); }
constexpr bool Has(CollisionFlags set, CollisionFlags f) { return (uint8_t(set) & uint8_t(f)) != 0; }

class CharacterController : public Collider {
 public:
  CharacterController() { isController_ = true; }
  float radius = 0.5f;
  float height = 2.0f;  // end to end along Y
  float stepOffset = 0.3f;
  float slopeLimit = 45.0f;  // degrees
  float skinWidth = 0.02f;
  bool useGravity = true;

  CollisionFlags Move(Vec3 displacement);
  bool IsGrounded() const { return grounded_; }
  float FallSpeed() const { return fallSpeed_; }  // world units a second, downwards negative

  Shape LocalShape() const override { return CapsuleShape{radius, height}; }

  template <class V>
  void Fields(V& v) {
    v("center", center);
    v("radius", radius);
    v("height", height);
    v("stepOffset", stepOffset);
    v("slopeLimit", slopeLimit);
    v("skinWidth", skinWidth);
    v("useGravity", useGravity);
  }

 protected:
  std::array<float, 4> ShapeKey() const override { return {radius, height, 0, 0}; }

 private:
  friend class PhysicsService;
  friend struct PhysicsInternals;
  bool grounded_ = false;
  float fallSpeed_ = 0;
};

}  // namespace hh
