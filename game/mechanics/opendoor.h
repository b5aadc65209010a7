// opendoor: the car door that swings open when the player walks into its trigger on the first level,
// and the bonnet whose animation runs on the first levels. Depends on engine/core, physics, anim,
// tween, game/core.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"

class opendoor : public hh::Component {
 public:
  hh::Ref<hh::GameObject> Bonet;
  hh::Ref<hh::GameObject> CarDoor;

  template <class V>
  void Fields(V& v) {
    v("Bonet", Bonet);
    v("CarDoor", CarDoor);
  }

  void OnStart() override;
  void OnTriggerEnter(hh::Collider& other) override;
};
