// PlayerManager: sits on the player. Offers the grab button while a flagged item is within reach,
// takes the item on the button press (hides it, hands over the camera, turns on the rope-cut
// button, or fixes the flame to the player), counts the items left and marks the level's item task
// done. Also throws the held flame. Depends on engine/core, physics, ui, game/gameplay.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"

#include <cstdint>

class PlayerManager : public hh::Component {
 public:
  int32_t itemToSteal = 0;
  bool grabItem = false;
  hh::Ref<hh::GameObject> GrabObj;
  hh::Ref<hh::GameObject> GrabButton;
  hh::Ref<hh::GameObject> RopCutButton;
  hh::Ref<hh::GameObject> LastScene;
  int32_t Check = 0;  // written; nothing reads it
  hh::Ref<hh::GameObject> Hands;
  hh::Ref<hh::GameObject> Flame;
  float speed = 0;  // throw force per unit of facing direction
  hh::Ref<hh::GameObject> PhotoCam;
  hh::Ref<hh::GameObject> CamImage;

  template <class V>
  void Fields(V& v) {
    v("GrabButton", GrabButton);
    v("RopCutButton", RopCutButton);
    v("LastScene", LastScene);
    v("Hands", Hands);
    v("Flame", Flame);
    v("speed", speed);
    v("PhotoCam", PhotoCam);
    v("CamImage", CamImage);
  }

  void OnStart() override;
  void OnTriggerStay(hh::Collider& other) override;
  void OnTriggerExit(hh::Collider& other) override;

  void GrabItem();
  void SetItemPosition();
  void HitThrowObject();
};
