// IdleShake: the car bonnet's animation. While the animation controller on the same object is
// enabled, a child part trembles a little about its hinge, as a lid does over an engine that runs
// rough; with the controller disabled the part rests. Game time. Depends on engine/core, engine/anim.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

class IdleShake : public hh::Component {
 public:
  hh::Ref<hh::GameObject> part;  // the trembling part, turned about its local X axis
  float amplitude = 1.2f;        // degrees
  float rate = 11.0f;            // trembles a second

  template <class V>
  void Fields(V& v) {
    v("part", part);
    v("amplitude", amplitude);
    v("rate", rate);
  }

  void OnStart() override;
  void OnUpdate() override;
  float Angle() const { return angle; }

 private:
  hh::Ref<hh::Animator> controller;
  float phase = 0;  // radians
  float angle = 0;  // degrees, the part's current tilt
};
