// A floor and a first-person player (capsule, head camera as child 0) standing on it.
#pragma once

#include "engine/core/runtime.h"
#include "engine/input/first_person_player.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "tests/support/test_engine.h"

namespace hh::testing {

inline GameObject* MakeFloor() {
  GameObject* floor = hh::testing::World().CreateObject("Floor");
  // The box is 1 thick and centred half a unit down, so its top face lies at y = 0.
  floor->transform().localPosition = {0, -0.5f, 0};
  floor->AddComponent<BoxCollider>()->size = {100, 1, 100};
  return floor;
}

inline FirstPersonPlayer* MakePlayer(float yawDegrees) {
  GameObject* body = hh::testing::World().CreateObject("Player");
  // Half of the 1.8 capsule is 0.9, so the feet start 0.02 above the floor and settle onto it in
  // the first frames.
  body->transform().localPosition = {0, 0.92f, 0};
  body->transform().SetLocalEulerAngles({0, yawDegrees, 0});
  auto* cc = body->AddComponent<CharacterController>();
  cc->radius = 0.4f;
  cc->height = 1.8f;
  // Made before anything else is attached to the body, which makes it child 0.
  GameObject* head = hh::testing::World().CreateObject("Head", body);
  head->transform().localPosition = {0, 0.7f, 0};
  return body->AddComponent<FirstPersonPlayer>();
}

}  // namespace hh::testing
