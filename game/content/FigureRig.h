// FigureRig: the keeper's procedural animation. It poses the limbs of a figure built from meshes
// from the state of the animation controller on the same object ("walk", "run", "attack", "dead")
// and from how fast the object really moves, so the stride always matches the navigation agent's
// speed. Poses blend into each other; all on game time, so the catch's slow motion slows it too.
// While it runs (it heard the player and comes for him) and while it catches, its head turns
// toward `target`, so the chase reads in the figure itself.
// Depends on engine/core, engine/anim (Animator) and engine/math.
#pragma once

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/math/math.h"

#include <string>

class FigureRig : public hh::Component {
 public:
  hh::Ref<hh::GameObject> body;   // the whole figure: bobs, leans, falls
  hh::Ref<hh::GameObject> head;
  hh::Ref<hh::GameObject> armL, armR, legL, legR;  // pivots at the shoulders and hips
  hh::Ref<hh::GameObject> target;  // what the head turns to in the chase: the player
  float stride = 1.5f;      // world units per full step cycle
  float walkSwing = 26.0f;  // degrees of leg swing at walking pace
  float runSwing = 44.0f;
  float runStride = 1.2f;   // shorter than the walking stride: the run's steps come quicker
  float headTurnLimit = 75.0f;  // degrees either side the neck allows

  template <class V>
  void Fields(V& v) {
    v("body", body);
    v("head", head);
    v("armL", armL);
    v("armR", armR);
    v("legL", legL);
    v("legR", legR);
    v("stride", stride);
    v("walkSwing", walkSwing);
    v("runSwing", runSwing);
    v("runStride", runStride);
    v("target", target);
    v("headTurnLimit", headTurnLimit);
  }

  void OnStart() override;
  void OnUpdate() override;

  // The pose the rig is heading for this frame, in degrees (limb pitch, body lean and fall).
  struct Pose {
    float legL = 0, legR = 0, armL = 0, armR = 0;
    float armSpread = 6;  // degrees outwards, both arms
    float lean = 0;       // body pitch forwards
    float fall = 0;       // body pitch backwards when dead
    float bob = 0;        // world units up
    float headTilt = 10;  // the keeper's head hangs to one side
    float headTurn = 0;   // degrees of yaw toward the target, positive to the figure's right
  };
  const Pose& Current() const { return current; }

 private:
  Pose Target(float dt);
  float TurnToTarget() const;  // the head's yaw that faces the target, within the neck's limit
  void Blend(const Pose& target, float dt);
  void Apply();

  hh::Ref<hh::Animator> animator;
  hh::Vec3 lastPosition{0, 0, 0};
  float phase = 0;        // radians of the step cycle
  float stateTime = 0;    // game seconds in the current state
  std::string lastState;
  Pose current;
};
