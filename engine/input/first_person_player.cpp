#include "engine/input/first_person_player.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/character_controller.h"
#include "engine/platform/log.h"

#include <algorithm>
#include <cmath>

namespace hh {
namespace {

// Signed angle in (-180, 180], so a head that starts looking slightly up reads as negative.
float Signed(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }

}  // namespace

void FirstPersonPlayer::OnStart() {
  controller_ = gameObject().GetComponent<CharacterController>();
  if (!controller_) Log::Warning("FirstPersonPlayer on '" + gameObject().Name() + "' has no CharacterController; it will not walk");
}

float FirstPersonPlayer::Yaw() const { return Signed(transform().LocalEulerAngles().y); }

float FirstPersonPlayer::Pitch() const {
  Transform* head = transform().GetChild(0);
  return head ? Signed(head->LocalEulerAngles().x) : 0.0f;
}

void FirstPersonPlayer::OnUpdate() {
  // The pad's drag: right turns right, down the screen looks down. Injected turns: positive pitch
  // looks up, as a script reads.
  Vec2 drag = runtime().input().LookDrag() * lookSensitivity;
  if (invertPitch) drag.y = -drag.y;
  Vec2 turn = runtime().input().LookTurn();
  float yaw = drag.x + turn.x, pitch = drag.y - turn.y;
  if (yaw != 0) transform().localRotation = glm::angleAxis(glm::radians(yaw), kUp) * transform().localRotation;
  if (Transform* head = transform().GetChild(0); head && pitch != 0)
    head->SetLocalEulerAngles({std::clamp(Pitch() + pitch, minPitch, maxPitch), 0, 0});

  Vec2 axis = runtime().input().MoveAxis();
  if (!controller_ || axis == Vec2(0, 0)) return;
  Vec3 forward = Normalized({transform().Forward().x, 0, transform().Forward().z});
  Vec3 right = Normalized({transform().Right().x, 0, transform().Right().z});
  controller_->Move((right * axis.x + forward * axis.y) * walkSpeed * time().Delta());
}

}  // namespace hh
