// The physics service: one PhysicsWorld for the running game, fed by the collider, rigid body and
// character controller components. The engine context owns it and steps it on the FixedStep stage (game time, so a time
// scale of 0.0001 nearly stops it), writes simulated poses back to transforms, and delivers trigger
// enter / stay / exit to the components of both objects. Depends on engine/core and physics_world.h.
#pragma once

#include "engine/physics/physics_world.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace hh {

class Collider;
class CharacterController;
class GameObject;
class Rigidbody;

struct RaycastHit {
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 0, 0};
  float distance = 0;
};

// The service's state: the world and the contacts of the running scene.
class PhysicsService {
 public:
  PhysicsService();
  ~PhysicsService();
  PhysicsService(const PhysicsService&) = delete;
  PhysicsService& operator=(const PhysicsService&) = delete;

  void Step(float dtSeconds);  // the FixedStep step
  void SceneUnloaded();        // the SceneUnload step

  struct State;  // private to physics.cpp
  State& state() { return *state_; }

 private:
  std::unique_ptr<State> state_;
};

// The running runtime's physics service, for the static calls below.
class Physics {
 public:
  // Every layer but the one a scene names "Ignore Raycast".
  static uint32_t DefaultRaycastLayers();
  // The first collider hit within maxDistance; colliders follow their transforms as they are now.
  static std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                           uint32_t layerMask = DefaultRaycastLayers(),
                                           TriggerQuery triggers = TriggerQuery::Hit);
  static void SetGravity(Vec3 gravity);
  static Vec3 Gravity();
  static PhysicsWorld& World();

  // One fixed step: what the FixedStep step runs (tests and benchmarks may call it directly).
  static void Step(float dtSeconds);

  // For the components.
  static void Register(Collider& collider);
  static void Unregister(Collider& collider);  // delivers exit for its contacts
  static void Remove(Collider& collider);
  static void RigidbodyChanged(GameObject& object);
  static Vec3 BodyVelocity(const Rigidbody& body);
  static void SetBodyVelocity(const Rigidbody& body, Vec3 velocity);
  static CharacterMoveResult MoveController(CharacterController& controller, Vec3 displacement);
};

}  // namespace hh
