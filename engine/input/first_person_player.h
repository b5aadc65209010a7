// FirstPersonPlayer: walks the player's character controller by Input's move axis (the on-screen
// joystick, WASD or the arrow keys) along the body's facing, and turns the view by Input's look
// drag (the look pad) and injected turns: yaw on this body, pitch on the head, which is child 0
// (the camera). Turns are applied to the current pose, so placing the player elsewhere (a level's
// start) just works. Gravity and collisions are the controller's. Depends on engine/core, physics.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace hh {

class CharacterController;

class FirstPersonPlayer : public Component {
 public:
  template <class V>
  void Fields(V& v) {
    v("walkSpeed", walkSpeed);
    v("lookSensitivity", lookSensitivity);
    v("minPitch", minPitch);
    v("maxPitch", maxPitch);
    v("invertPitch", invertPitch);
  }

  float walkSpeed = 3.0f;         // world units per game second at a full push
  float lookSensitivity = 0.15f;  // degrees per reference unit dragged on the look pad
  float minPitch = -80.0f;        // degrees; negative looks up
  float maxPitch = 80.0f;
  bool invertPitch = false;       // dragging down the pad looks up (a player's preference)

  float Yaw() const;    // degrees of the body about world up, in (-180, 180]
  float Pitch() const;  // degrees of the head, positive looks down

  void OnStart() override;
  void OnUpdate() override;

 private:
  Ref<CharacterController> controller_;
};

}  // namespace hh
