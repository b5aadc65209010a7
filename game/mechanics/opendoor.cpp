/*
 * Enables the bonnet's animator at start on level indexes up to 3, and on level 0 tweens the car
 * door when the player enters the trigger.
 */
#include "game/mechanics/opendoor.h"

#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween.h"
#include "game/core/GameManager.h"

namespace {

constexpr int kLastLevelWithBonnet = 3;
constexpr int kCarDoorLevel = 0;
constexpr float kDoorSeconds = 0.5f;

}  // namespace

void opendoor::OnStart() {
  if (GameManager::instance->LevelSelected <= kLastLevelWithBonnet) Bonet->GetComponent<hh::Animator>()->SetEnabled(true);
}

void opendoor::OnTriggerEnter(hh::Collider& other) {
  if (!other.gameObject().CompareTag("Player") || GameManager::instance->LevelSelected != kCarDoorLevel) return;
  // The quaternion's y component (between -1 and 1) is added as degrees, as designed.
  const float y = CarDoor->transform().Rotation().y;
  // The target yaw stays between 119 and 121 degrees: a y of 0.5 gives 120.5.
  hh::Tween::RotateTo(CarDoor.Get(), {0.0f, 120.0f + y, 0.0f}, kDoorSeconds);
}
