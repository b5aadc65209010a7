// PhysicsWorld: the simulation behind the physics components, with no knowledge of scenes.
// Bodies are addressed by BodyId; shapes follow the pose and scale they are given. Triggers report
// overlapping pairs after every step; ray casts and capsule moves query the same world.
// Backend: Bullet (hidden behind this header). Depends on engine/math only.
#pragma once

#include "engine/math/math.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace hh {

struct BoxShape {
  Vec3 size{1, 1, 1};  // full edge lengths before scale
};
struct SphereShape {
  float radius = 0.5f;  // scaled by the largest scale component
};
struct CapsuleShape {
  float radius = 0.5f;  // scaled by the larger of the x and z scale
  float height = 2.0f;  // end to end along local Y, caps included; scaled by y
};
// Static triangles in the body's local space; never simulated.
struct MeshShape {
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;  // three per triangle
};
using Shape = std::variant<BoxShape, SphereShape, CapsuleShape, MeshShape>;

enum class BodyKind {
  Static,     // never moves by itself; may be placed
  Dynamic,    // moved by the simulation
  Kinematic,  // moved only by its owner; pushes dynamic bodies
};

struct AxisLocks {
  bool x = false, y = false, z = false;
  friend bool operator==(const AxisLocks&, const AxisLocks&) = default;
};

struct BodyDef {
  Shape shape = BoxShape{};
  Vec3 center{0, 0, 0};  // shape offset in the body's local (unscaled) space
  Vec3 position{0, 0, 0};
  Quat rotation{1, 0, 0, 0};
  Vec3 scale{1, 1, 1};
  BodyKind kind = BodyKind::Static;
  float mass = 1.0f;  // kilograms, dynamic bodies only
  bool useGravity = true;
  bool isTrigger = false;  // reports overlaps, blocks nothing
  int layer = 0;           // 0..31, for ray cast masks
  AxisLocks freezePosition;
  AxisLocks freezeRotation;
};

using BodyId = uint32_t;
inline constexpr BodyId kNoBody = 0;

struct RayHit {
  BodyId body = kNoBody;
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 0, 0};
  float distance = 0;  // world units from the origin
};

enum class TriggerQuery { Hit, Ignore };

struct CharacterSettings {
  float stepOffset = 0.3f;          // highest ledge climbed without a jump, world units
  float slopeLimitDegrees = 45.0f;  // steeper surfaces count as walls
  float skinWidth = 0.02f;          // gap kept to surfaces, world units
};

struct CharacterMoveResult {
  Vec3 position{0, 0, 0};
  bool grounded = false;
  bool hitSides = false;
  bool hitAbove = false;
};

class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  BodyId Add(const BodyDef& def);
  void Remove(BodyId id);
  bool Contains(BodyId id) const;

  // A disabled body is out of the simulation and of every query; it keeps its settings.
  void SetEnabled(BodyId id, bool enabled);
  bool IsEnabled(BodyId id) const;

  // Places the body at once (no sweep); velocities are kept.
  void SetPose(BodyId id, Vec3 position, Quat rotation);
  Vec3 Position(BodyId id) const;
  Quat Rotation(BodyId id) const;
  void SetScale(BodyId id, Vec3 scale);
  void SetShape(BodyId id, Shape shape, Vec3 center);

  void SetKind(BodyId id, BodyKind kind);
  BodyKind Kind(BodyId id) const;
  void SetUseGravity(BodyId id, bool useGravity);
  void SetMass(BodyId id, float mass);
  void SetTrigger(BodyId id, bool isTrigger);
  bool IsTrigger(BodyId id) const;
  void SetLayer(BodyId id, int layer);
  void SetConstraints(BodyId id, AxisLocks freezePosition, AxisLocks freezeRotation);
  // A force in newtons applied over the next step (cleared after it); dynamic bodies only.
  void AddForce(BodyId id, Vec3 force);
  Vec3 Velocity(BodyId id) const;
  void SetVelocity(BodyId id, Vec3 velocity);
  Vec3 AngularVelocity(BodyId id) const;
  // False while a dynamic body sleeps: at rest for a while and touched by nothing that moves.
  bool IsAwake(BodyId id) const;

  void SetGravity(Vec3 gravity);
  Vec3 Gravity() const;

  // Advances the simulation by exactly dtSeconds.
  void Step(float dtSeconds);

  // Finds the pairs (a < b) of enabled bodies that overlap now, where at least one is a trigger and
  // at least one is not static (two static volumes never report each other).
  const std::vector<std::pair<BodyId, BodyId>>& FindTriggerOverlaps();

  // The nearest hit along direction within maxDistance, among enabled bodies on layers in layerMask.
  std::optional<RayHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                                TriggerQuery triggers = TriggerQuery::Hit) const;

  // Walks a capsule body by displacement with collide-and-slide: climbs ledges up to stepOffset,
  // slides along walls, and stops on surfaces; never ends inside non-trigger geometry.
  CharacterMoveResult MoveCharacter(BodyId capsule, Vec3 displacement, const CharacterSettings& settings);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace hh
