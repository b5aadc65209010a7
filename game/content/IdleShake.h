// IdleShake: the car bonnet's animation. While the animation controller on the same object is
// enabled, a child part trembles a little about its hinge, as a lid does over an engine that runs
// rough; with the controller disabled the part rests. Open() lifts the part on its hinge, eased over
// openSeconds, and it stays up (the engine is shown when the repair begins). Game time.
// Depends on engine/core, engine/anim.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

class IdleShake : public hh::Component {
 public:
  hh::Ref<hh::GameObject> part;  // the trembling part, turned about its local X axis
  float amplitude = 1.2f;        // degrees
  float rate = 11.0f;            // trembles a second
  float openAngle = 60.0f;       // degrees the part lifts by when opened
  float openSeconds = 1.0f;

  template <class V>
  void Fields(V& v) {
    v("part", part);
    v("amplitude", amplitude);
    v("rate", rate);
    v("openAngle", openAngle);
    v("openSeconds", openSeconds);
  }

  void OnStart() override;
  void OnUpdate() override;
  void Open();
  float Angle() const { return angle; }

 private:
  hh::Ref<hh::Animator> controller;
  float phase = 0;      // radians
  float angle = 0;      // degrees, the part's current tilt
  bool opening = false;
  float openedFor = 0;  // seconds since Open()
};
