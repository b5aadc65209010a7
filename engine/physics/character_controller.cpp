/*
 * Passes a move to the physics service and folds its result into flags; touching a wall while
 * grounded gives Sides | Below, which is 1 | 4 = 5.
 */
#include "engine/physics/character_controller.h"

#include "engine/core/runtime.h"
#include "engine/physics/physics.h"

namespace hh {

CollisionFlags CharacterController::Move(Vec3 displacement) {
  const CharacterMoveResult r = runtime().physics().MoveController(*this, displacement);
  CollisionFlags flags = CollisionFlags::None;
  if (r.hitSides) flags = flags | CollisionFlags::Sides;
  if (r.hitAbove) flags = flags | CollisionFlags::Above;
  if (r.grounded) flags = flags | CollisionFlags::Below;
  return flags;
}

}  // namespace hh
