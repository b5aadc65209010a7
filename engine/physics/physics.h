// The physics service: one PhysicsWorld for a runtime, fed by the collider, rigid body and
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
class Layers;
class Rigidbody;

struct RaycastHit {
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
  Vec3 point{0, 0, 0};
  Vec3 normal{0, 0, 0};
  float distance = 0;
};

// The physics service of one runtime; components reach it through their runtime:
// runtime().physics().
class PhysicsService {
 public:
  explicit PhysicsService(const Layers& layers);  // its runtime's: what "Ignore Raycast" is
  ~PhysicsService();
  PhysicsService(const PhysicsService&) = delete;
  PhysicsService& operator=(const PhysicsService&) = delete;

  // Every layer but the one a scene names "Ignore Raycast".
  uint32_t DefaultRaycastLayers() const;
  // The first collider hit within maxDistance; colliders follow their transforms as they are now.
  std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                                    TriggerQuery triggers = TriggerQuery::Hit);
  std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance) {
    return Raycast(origin, direction, maxDistance, DefaultRaycastLayers());
  }
  void SetGravity(Vec3 gravity);
  Vec3 Gravity() const;
  PhysicsWorld& World();

  // One fixed step: the FixedStep step (tests and benchmarks may call it directly). An empty world
  // has nothing to move and no contacts to report: the step runs only while there are bodies.
  void Step(float dtSeconds);
  const bool& HasBodies() const { return hasBodies_; }
  void SceneUnloaded();  // the SceneUnload step

  // For the components.
  void Register(Collider& collider);
  void Unregister(Collider& collider);  // delivers exit for its contacts
  void Remove(Collider& collider);
  void RigidbodyChanged(GameObject& object);
  Vec3 BodyVelocity(const Rigidbody& body) const;
  void SetBodyVelocity(const Rigidbody& body, Vec3 velocity);
  CharacterMoveResult MoveController(CharacterController& controller, Vec3 displacement);

  struct State;  // private to physics.cpp

 private:
  const Layers& layers_;
  std::unique_ptr<State> state_;
  bool hasBodies_ = false;
};

}  // namespace hh
