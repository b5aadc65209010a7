/*
 * Ties the physics components, and the strings for Freeze values, to the scene registry so that
 * scene data can name them.
 */
#include "engine/physics/scene_types.h"

#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/registry.h"

// These strings differ from the enumerator names: PositionX is written FreezePositionX.
// FreezePosition covers bits 1+2+4 = 7, FreezeRotation 8+16+32 = 56.
HH_ENUM(hh::Freeze, {"None", hh::Freeze::None}, {"FreezePositionX", hh::Freeze::PositionX},
        {"FreezePositionY", hh::Freeze::PositionY}, {"FreezePositionZ", hh::Freeze::PositionZ},
        {"FreezeRotationX", hh::Freeze::RotationX}, {"FreezeRotationY", hh::Freeze::RotationY},
        {"FreezeRotationZ", hh::Freeze::RotationZ}, {"FreezePosition", hh::Freeze::Position},
        {"FreezeRotation", hh::Freeze::Rotation}, {"FreezeAll", hh::Freeze::All})

namespace hh {

void RegisterPhysicsSceneTypes() {
  HH_COMPONENT(hh::BoxCollider);
  HH_COMPONENT(hh::SphereCollider);
  HH_COMPONENT(hh::CapsuleCollider);
  HH_COMPONENT(hh::CharacterController);
  HH_COMPONENT(hh::Rigidbody);
}

}  // namespace hh
