/*
 * Forwards velocity and enable changes to the physics service, and picks the collider that the
 * body drives.
 */
#include "engine/physics/rigidbody.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

namespace hh {

Collider* Rigidbody::Driven() const {
  Collider* trigger = nullptr;
  for (Collider* c : gameObject().GetComponents<Collider>()) {
    // Character controllers and mesh colliders are passed over even when solid, so an object with
    // no other colliders yields null.
    if (!c->IsActiveAndEnabled() || c->Body() == kNoBody || dynamic_cast<CharacterController*>(c) ||
        dynamic_cast<MeshCollider*>(c))
      continue;
    if (!c->isTrigger) return c;
    // The search goes on past a trigger: trigger A then solid B gives B.
    if (!trigger) trigger = c;
  }
  return trigger;
}

Vec3 Rigidbody::Velocity() const { return runtime().physics().BodyVelocity(*this); }
void Rigidbody::SetVelocity(Vec3 velocity) { runtime().physics().SetBodyVelocity(*this, velocity); }

void Rigidbody::OnEnable() {
  simulating_ = true;
  runtime().physics().RigidbodyChanged(gameObject());
}

void Rigidbody::OnDisable() {
  simulating_ = false;
  runtime().physics().RigidbodyChanged(gameObject());
}

}  // namespace hh
