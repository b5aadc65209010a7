// DoorSound: a door (or the car's door, or its bonnet) heard as it moves, whatever moves it: the
// opening sound as it swings a few degrees away from where it rests shut, the shutting sound as it
// comes back to rest. It watches its own object's turn, so the doors' mechanics need not know of
// it. Depends on engine/core and game/audio.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math.h"
#include "game/audio/SoundCue.h"

class DoorSound : public hh::Component {
 public:
  template <class V>
  void Fields(V& v) {
    v("opening", opening);
    v("shutting", shutting);
  }

  hh::Ref<SoundCue> opening, shutting;

  int Opened() const { return opened_; }
  int Shut() const { return shut_; }

  void OnStart() override;
  void OnUpdate() override;

 private:
  hh::Quat rest_{1, 0, 0, 0};  // the shut pose, as the scene starts
  bool open_ = false;
  int opened_ = 0, shut_ = 0;
};
