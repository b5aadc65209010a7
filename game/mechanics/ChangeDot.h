// ChangeDot: the aim reticle. Casts a ray from the main camera every frame, turns the reticle red on
// interactable objects, offers the photo control while the player, carrying the camera item, aims
// at the enemy, and runs the photo sequence that completes the level. Depends on engine/core,
// physics, render, ui, input, tween, game/audio, game/core, game/gameplay, EnemyScript.
#pragma once

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_image.h"

#include <cstdint>

class ChangeDot : public hh::Component {
 public:
  int32_t rayLength = 0;  // world units
  hh::Ref<hh::UiImage> cross;
  hh::Ref<hh::GameObject> DoorButton;
  hh::Ref<hh::GameObject> PhotoButton;
  hh::Ref<hh::GameObject> flashlight;
  hh::Ref<hh::GameObject> PhotoCam;
  hh::Ref<hh::GameObject> PhotoImage;  // child 0 shown before the shot, child 1 after it

  template <class V>
  void Fields(V& v) {
    v("rayLength", rayLength);
    v("cross", cross);
    v("DoorButton", DoorButton);
    v("PhotoButton", PhotoButton);
    v("flashlight", flashlight);
    v("PhotoCam", PhotoCam);
    v("PhotoImage", PhotoImage);
  }

  void OnStart() override;
  void OnUpdate() override;
  void TakeShot();
  void Waitfor();

 private:
  hh::Sequence wait();
};
