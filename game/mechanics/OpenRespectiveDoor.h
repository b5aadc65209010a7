// OpenRespectiveDoor: a group of doors that swing open when the enemy walks into the trigger volume,
// and that a scene control toggles open and closed through opendoors. Depends on engine/core,
// physics, tween.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/math.h"

#include <cstdint>
#include <vector>

class OpenRespectiveDoor : public hh::Component {
 public:
  std::vector<hh::Ref<hh::GameObject>> Doors;
  std::vector<hh::Vec3> DoorOpenPositions;  // open local rotation of each door, Euler degrees
  hh::Vec3 DoorClosePositions{0, 0, 0};     // closed local rotation of the first door

  template <class V>
  void Fields(V& v) {
    v("Doors", Doors);
    v("DoorOpenPositions", DoorOpenPositions);
    v("DoorClosePositions", DoorClosePositions);
  }

  void OnTriggerEnter(hh::Collider& other) override;
  void opendoors();

 private:
  void OpenDoorForEnemy();
  void OpenAll(float seconds);

  int32_t check = 0;  // 0 closed, 1 open; only opendoors flips it
};
