// FlightSound: a thrown thing whooshes. Its cue plays when the object has flown faster than `speed`
// for two frames running (one frame's jump is a placing, not a flight), and again only after it
// has landed (stayed slow for a quarter of a second). It watches its own object, so the throw's mechanics need not know of it.
// Depends on engine/core and game/audio.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/math.h"
#include "game/audio/SoundCue.h"

class FlightSound : public hh::Component {
 public:
  template <class V>
  void Fields(V& v) {
    v("cue", cue);
    v("speed", speed);
  }

  hh::Ref<SoundCue> cue;
  float speed = 6.0f;  // metres per game second

  int Flights() const { return flights_; }

  void OnEnable() override;
  void OnUpdate() override;

 private:
  hh::Vec3 last_{0, 0, 0};
  int fastFrames_ = 0;
  bool flying_ = false;
  float slowFor_ = 0;  // game seconds
  int flights_ = 0;
};
